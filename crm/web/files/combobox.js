// Editable selects: a text input with a drop-down of the choices in its selectBoxOptions
// attribute (separated by ';'); typing stays possible.
function createEditableSelect(input) {
    if (!input || input.getAttribute('data-editable')) return;
    input.setAttribute('data-editable', '1');
    var choices = (input.getAttribute('selectBoxOptions') || '').split(';');
    var list = document.createElement('div');
    list.style.cssText = 'position:absolute;display:none;background:#fff;border:1px solid #888;z-index:10;max-height:200px;overflow-y:auto;';
    for (var i = 0; i < choices.length; i++) {
        if (!choices[i]) continue;
        var item = document.createElement('div');
        item.textContent = choices[i];
        item.style.cssText = 'padding:1px 4px;cursor:pointer;';
        item.onmousedown = function() { input.value = this.textContent; list.style.display = 'none'; };
        list.appendChild(item);
    }
    document.body.appendChild(list);
    var button = document.createElement('span');
    button.textContent = '\u25BE';
    button.style.cssText = 'cursor:pointer;padding:0 4px;';
    button.onclick = function() {
        var r = input.getBoundingClientRect();
        list.style.left = (r.left + window.scrollX) + 'px';
        list.style.top = (r.bottom + window.scrollY) + 'px';
        list.style.minWidth = r.width + 'px';
        list.style.display = list.style.display == 'none' ? 'block' : 'none';
    };
    input.parentNode.insertBefore(button, input.nextSibling);
    input.addEventListener('blur', function() { setTimeout(function() { list.style.display = 'none'; }, 150); });
}
