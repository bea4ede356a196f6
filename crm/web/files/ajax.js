// Background requests of the form pages: the form is posted and the JavaScript that comes back
// is run.
function GetParams(formId) {
    var form = document.getElementById(formId);
    var text = '';
    if (!form) return text;
    for (var i = 0; i < form.elements.length; i++) {
        var e = form.elements[i];
        if (!e.name || e.disabled) continue;
        if (e.type == 'submit' || e.type == 'button' || e.type == 'file') continue;
        if ((e.type == 'checkbox' || e.type == 'radio') && !e.checked) continue;
        text += encodeURIComponent(e.name) + '=' + encodeURIComponent(e.value) + '&';
    }
    return text;
}

function GetArg(ids) {
    var text = '';
    var list = ids ? ids.split(',') : [];
    for (var i = 0; i < list.length; i++) {
        var e = document.getElementById(list[i]);
        if (e) text += encodeURIComponent(list[i]) + '=' + encodeURIComponent(e.value) + '&';
    }
    return text;
}

function SimpleAjaxCall(page, params, onDone, onFail, onTimeout, timeoutMs) {
    var request = new XMLHttpRequest();
    request.open('POST', page, true);
    request.setRequestHeader('Content-Type', 'application/x-www-form-urlencoded');
    if (timeoutMs) request.timeout = timeoutMs;
    request.onreadystatechange = function() {
        if (request.readyState != 4) return;
        if (request.status == 200) onDone(request.responseText);
        else if (onFail) onFail();
    };
    request.ontimeout = function() { if (onTimeout) onTimeout(); };
    request.send(params);
    return false;
}

function HandleAjaxJSReturn(text) {
    if (text) eval(text);
}
