#!/usr/bin/env python3
"""Logs on to a running Corvane web server as a person would, with Debian's headless Chromium
driven over the DevTools protocol (--remote-debugging-pipe): opens the address, types the
e-mail address and the password into the logon form, presses "Login" and waits for the page
that follows. Prints what it saw, one "key: value" a line:
  logon-title, logon-style (rules of the first style sheet), logon-script (typeof
  SimpleAjaxCall), profile-title (when the company profile is chosen next, with the first one
  offered), after-path, after-title, listed (first cells of the list table, ','-joined)
and a screenshot of the list page goes to the given PNG path.
  browser_logon.py URL EMAIL PASSWORD SCREENSHOT.png"""
import base64
import select
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time


class Browser:
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="corvane-cdp-")
        to_child, self.commands = os.pipe()
        self.events, from_child = os.pipe()
        args = ["chromium", "--headless", "--disable-gpu", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--user-data-dir=" + self.profile,
                "--window-size=1366,768", "--remote-debugging-pipe", "about:blank"]
        if os.getuid() == 0:
            args.insert(1, "--no-sandbox")

        def child_pipes():
            os.dup2(to_child, 3)
            os.dup2(from_child, 4)

        self.process = subprocess.Popen(args, pass_fds=(3, 4), preexec_fn=child_pipes,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_child)
        os.close(from_child)
        self.buffer = b""
        self.next_id = 0
        self.pending = []
        self.session = None

    def close(self):
        self.process.kill()
        self.process.wait()
        os.close(self.commands)
        os.close(self.events)
        shutil.rmtree(self.profile, ignore_errors=True)

    def _read_message(self, deadline):
        while b"\0" not in self.buffer:
            if time.time() > deadline:
                raise TimeoutError("the browser did not answer in time")
            ready, _, _ = select.select([self.events], [], [], max(0.0, deadline - time.time()))
            if not ready:
                continue
            chunk = os.read(self.events, 65536)
            if not chunk:
                raise EOFError("the browser ended")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, timeout=20, browser_level=False):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if self.session and not browser_level:
            message["sessionId"] = self.session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        deadline = time.time() + timeout
        while True:
            answer = self._read_message(deadline)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError(method + ": " + json.dumps(answer["error"]))
                return answer.get("result", {})
            self.pending.append(answer)

    def wait_event(self, method, timeout=20):
        deadline = time.time() + timeout
        while True:
            for i, event in enumerate(self.pending):
                if event.get("method") == method:
                    del self.pending[i]
                    return event
            self.pending.append(self._read_message(deadline))

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        return result.get("result", {}).get("value")


def main():
    url, email, password, screenshot = sys.argv[1:5]
    browser = Browser()
    try:
        target = browser.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        browser.session = browser.call("Target.attachToTarget",
                                       {"targetId": target, "flatten": True},
                                       browser_level=True)["sessionId"]
        browser.call("Page.enable")
        browser.call("Page.navigate", {"url": url})
        browser.wait_event("Page.loadEventFired")
        print("logon-title:", browser.evaluate("document.title"))
        print("logon-style:", browser.evaluate(
            "document.styleSheets.length ? document.styleSheets[0].cssRules.length : -1"))
        print("logon-script:", browser.evaluate("typeof SimpleAjaxCall"))
        browser.pending.clear()
        browser.evaluate("document.getElementById('101').value = %s;"
                         "document.getElementById('102').value = %s;"
                         "document.getElementsByName('submit')[0].click(); true"
                         % (json.dumps(email), json.dumps(password)))
        browser.wait_event("Page.loadEventFired")
        # A user without a last company profile picks one first (the first offered).
        if browser.evaluate("location.pathname") == "/chooseprofile":
            print("profile-title:", browser.evaluate("document.title"))
            browser.pending.clear()
            browser.evaluate("document.getElementsByName('submit')[0].click(); true")
            browser.wait_event("Page.loadEventFired")
        print("after-path:", browser.evaluate("location.pathname"))
        print("after-title:", browser.evaluate("document.title"))
        print("listed:", browser.evaluate(
            "Array.prototype.map.call(document.querySelectorAll('table.hltbl tbody tr'),"
            " function(r) { return r.cells[0].textContent; }).join(',')"))
        shot = browser.call("Page.captureScreenshot", {"format": "png"})
        with open(screenshot, "wb") as f:
            f.write(base64.b64decode(shot["data"]))
    finally:
        browser.close()


if __name__ == "__main__":
    main()
