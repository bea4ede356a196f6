// Editable selects: a text input with a drop-down of the choices in its selectBoxOptions
// attribute (separated by ';'); typing stays possible. Styled by combobox.css.
function createEditableSelect(input) {
    if (!input || input.getAttribute('data-editable')) return;
    input.setAttribute('data-editable', '1');
    input.className += ' selectBoxInput';
    var choices = (input.getAttribute('selectBoxOptions') || '').split(';');
    var list = document.createElement('div');
    list.className = 'selectBoxOptionContainer';
    list.style.position = 'absolute';
    list.style.display = 'none';
    for (var i = 0; i < choices.length; i++) {
        if (!choices[i]) continue;
        var item = document.createElement('div');
        item.className = 'selectBoxOption';
        item.textContent = choices[i];
        item.onmousedown = function() { input.value = this.textContent; hide(); };
        list.appendChild(item);
    }
    document.body.appendChild(list);
    var button = document.createElement('span');
    button.className = 'selectBoxArrow';
    button.title = 'Show the choices';
    function hide() {
        list.style.display = 'none';
        button.className = 'selectBoxArrow';
    }
    button.onclick = function() {
        if (list.style.display == 'block') { hide(); return; }
        var r = input.getBoundingClientRect();
        list.style.left = (r.left + window.scrollX) + 'px';
        list.style.top = (r.bottom + window.scrollY) + 'px';
        list.style.minWidth = r.width + 'px';
        list.style.display = 'block';
        button.className = 'selectBoxArrow open';
    };
    input.parentNode.insertBefore(button, input.nextSibling);
    input.addEventListener('blur', function() { setTimeout(hide, 150); });
}
