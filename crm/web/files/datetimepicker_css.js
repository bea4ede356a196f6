// A small calendar for date fields: NewCssCal(controlId, format) opens a month view under the
// field and writes the chosen day as "YYYY-MM-DD HH:MM" (format "yyyyMMdd"), keeping the time
// already typed.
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
        var prev = document.createElement('a'); prev.textContent = '<'; prev.href = '#';
        var next = document.createElement('a'); next.textContent = '>'; next.href = '#';
        var title = document.createElement('span');
        title.textContent = ' ' + shown.getFullYear() + '-' + pad(shown.getMonth() + 1) + ' ';
        prev.onclick = function() { shown = new Date(shown.getFullYear(), shown.getMonth() - 1, 1); draw(); return false; };
        next.onclick = function() { shown = new Date(shown.getFullYear(), shown.getMonth() + 1, 1); draw(); return false; };
        head.appendChild(prev); head.appendChild(title); head.appendChild(next);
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
    }
    draw();
}
