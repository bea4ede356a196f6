// Upload forms: the form is posted into a hidden frame while a bar shows the progress that the
// page "uploadProgress" reports for this browser's id.
var uploadTimer = null;
var uploadBrowserId = Math.floor(Math.random() * 1000000000);

function startUpload() {
    var form = document.getElementById('dialogform');
    var id = document.getElementById('uBrowserID');
    // The page's own id when it gave one; the server reads the id from the address, before
    // the body.
    if (id && id.value) uploadBrowserId = id.value;
    form.action = form.getAttribute('action').split('?')[0] + '?uBrowserID=' + uploadBrowserId;
    if (!id) {
        id = document.createElement('input');
        id.type = 'hidden';
        id.name = 'uBrowserID';
        id.id = 'uBrowserID';
        form.appendChild(id);
    }
    id.value = uploadBrowserId;
    var pressed = document.getElementById('uPressed');
    if (!pressed) {
        pressed = document.createElement('input');
        pressed.type = 'hidden';
        pressed.name = 'submit';
        pressed.id = 'uPressed';
        form.appendChild(pressed);
    }
    pressed.value = document.pressed || '';
    showUploadBar();
    uploadTimer = setInterval(pollUpload, 1000);
    return true;
}

function showUploadBar() {
    var bar = document.getElementById('uploadBar');
    if (bar) { bar.style.display = 'block'; return; }
    bar = document.createElement('div');
    bar.id = 'uploadBar';
    bar.style.cssText = 'position:fixed;top:40%;left:30%;width:40%;border:1px solid #888;background:#fff;padding:8px;';
    bar.innerHTML = '<div>Uploading...</div><div style="border:1px solid #bbb;height:12px;"><div id="uploadFill" style="background:#2d5d9b;height:12px;width:0%;"></div></div>';
    document.body.appendChild(bar);
}

function pollUpload() {
    var request = new XMLHttpRequest();
    request.open('GET', 'uploadProgress?uBrowserID=' + uploadBrowserId, true);
    request.onreadystatechange = function() {
        if (request.readyState != 4 || request.status != 200 || !request.responseXML) return;
        var read = request.responseXML.getElementsByTagName('bytesRead')[0];
        var total = request.responseXML.getElementsByTagName('totalBytes')[0];
        if (!read || !total) return;
        var t = parseFloat(total.textContent);
        var fill = document.getElementById('uploadFill');
        if (fill && t > 0) fill.style.width = Math.min(100, 100 * parseFloat(read.textContent) / t) + '%';
    };
    request.send(null);
}

function stopUploadBar() {
    if (uploadTimer) clearInterval(uploadTimer);
    uploadTimer = null;
    var bar = document.getElementById('uploadBar');
    if (bar) bar.style.display = 'none';
}

function uploadDone() {
    var frame = document.getElementById('uploadIFrame');
    if (!uploadTimer || !frame) return;
    stopUploadBar();
    var doc = frame.contentDocument || frame.contentWindow.document;
    var text = doc && doc.body ? (doc.body.textContent || doc.body.innerText) : '';
    HandleAjaxJSReturn(text);
}

function cancelUpload() {
    stopUploadBar();
}
