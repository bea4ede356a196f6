// A small calendar for date fields: NewCssCal(controlId, format) opens a month view under the
// field and writes the chosen day as "YYYY-MM-DD HH:MM" (format "yyyyMMdd"), keeping the time
// already typed unless its minus and plus buttons moved it by whole hours.
function NewCssCal(controlId, format) {
    var input = document.getElementById(controlId);
    if (!input) return;
    var old = document.getElementById('cssCalendar');
    if (old) old.parentNode.removeChild(old);
    var now = new Date();
    var m = /^(\d{4})-(\d{2})-(\d{2})(?:\s+(\d{1,2}):(\d{2}))?/.exec(input.value);
    var shown = m ? new Date(+m[1], +m[2] - 1, 1) : new Date(now.getFullYear(), now.getMonth(), 1);
    var time = m && m[4] ? (m[4].length < 2 ? '0' + m[4] : m[4]) + ':' + m[5] : pad(now.getHours()) + ':' + pad(now.getMinutes());
    var box = document.createElement('div');
    box.id = 'cssCalendar';
    var r = input.getBoundingClientRect();
    box.style.cssText = 'position:absolute;background:#fff;border:1px solid #888;padding:4px;z-index:20;font-size:9pt;';
    box.style.left = (r.left + window.scrollX) + 'px';
    box.style.top = (r.bottom + window.scrollY) + 'px';
    document.body.appendChild(box);
    function pad(n) { return n < 10 ? '0' + n : '' + n; }
    function draw() {
        box.innerHTML = '';
        var head = document.createElement('div');
        var title = document.createElement('span');
        title.style.cssText = 'display:inline-block;min-width:64px;text-align:center;font-weight:bold;';
        title.textContent = shown.getFullYear() + '-' + pad(shown.getMonth() + 1);
        head.appendChild(button('cal_fastreverse.gif', 'Previous year', function() { move(-12); }));
        head.appendChild(button('cal_reverse.gif', 'Previous month', function() { move(-1); }));
        head.appendChild(title);
        head.appendChild(button('cal_forward.gif', 'Next month', function() { move(1); }));
        head.appendChild(button('cal_fastforward.gif', 'Next year', function() { move(12); }));
        head.appendChild(button('cal_close.gif', 'Close', function() { box.parentNode.removeChild(box); }));
        box.appendChild(head);
        var table = document.createElement('table');
        var days = new Date(shown.getFullYear(), shown.getMonth() + 1, 0).getDate();
        var row = table.insertRow(-1);
        for (var b = 0; b < shown.getDay(); b++) row.insertCell(-1);
        for (var d = 1; d <= days; d++) {
            if (row.cells.length == 7) row = table.insertRow(-1);
            var cell = row.insertCell(-1);
            cell.textContent = d;
            cell.style.cursor = 'pointer';
            cell.onclick = (function(day) { return function() {
                input.value = shown.getFullYear() + '-' + pad(shown.getMonth() + 1) + '-' + pad(day) + ' ' + time;
                box.parentNode.removeChild(box);
            }; })(d);
        }
        box.appendChild(table);
        var clock = document.createElement('div');
        var shownTime = document.createElement('span');
        shownTime.textContent = ' ' + time + ' ';
        clock.appendChild(button('cal_minus.gif', 'An hour earlier', function() { hour(-1); }));
        clock.appendChild(shownTime);
        clock.appendChild(button('cal_plus.gif', 'An hour later', function() { hour(1); }));
        box.appendChild(clock);
    }
    function button(image, title, action) {
        var img = document.createElement('img');
        img.src = image;
        img.alt = title;
        img.title = title;
        img.style.cssText = 'cursor:pointer;vertical-align:middle;margin:0 2px;border:0;';
        img.onclick = function() { action(); return false; };
        return img;
    }
    function move(months) {
        shown = new Date(shown.getFullYear(), shown.getMonth() + months, 1);
        draw();
    }
    function hour(step) {
        var h = (parseInt(time, 10) + step + 24) % 24;
        time = pad(h) + time.substring(time.indexOf(':'));
        draw();
    }
    draw();
}
