#!/usr/bin/env python3
"""A real SMTP server (aiosmtpd) for the e-mail tests, on 127.0.0.1.

Usage: smtp_server.py OUT_DIR MODE   with MODE plain, starttls or wrongcert.
Writes OUT_DIR/port when ready (and OUT_DIR/ca.der, the test CA, for the TLS modes); every
message received becomes OUT_DIR/message-N.json (the MIME parse of Python's email package)
with its attachments as OUT_DIR/message-N-attachment-K.bin. Stops when OUT_DIR/stop appears and then writes OUT_DIR/stopped.
"""
import email
import email.policy
import json
import os
import socket
import ssl
import subprocess
import sys
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

out_dir, mode = sys.argv[1], sys.argv[2]


def run(*args):
    subprocess.run(args, check=True, cwd=out_dir, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def make_certificates(server_name):
    """A test CA and a server certificate for server_name, made with the openssl command."""
    run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
        "-subj", "/CN=Corvane Test CA", "-keyout", "ca.key", "-out", "ca.pem",
        "-addext", "basicConstraints=critical,CA:TRUE",
        "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    run("openssl", "x509", "-in", "ca.pem", "-outform", "DER", "-out", "ca.der")
    run("openssl", "req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=" + server_name,
        "-keyout", "server.key", "-out", "server.csr")
    with open(os.path.join(out_dir, "ext.cnf"), "w") as ext:
        ext.write("subjectAltName=DNS:%s\nextendedKeyUsage=serverAuth\n" % server_name)
    run("openssl", "x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
        "-CAcreateserial", "-days", "2", "-extfile", "ext.cnf", "-out", "server.pem")
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(os.path.join(out_dir, "server.pem"),
                            os.path.join(out_dir, "server.key"))
    return context


class Handler:
    def __init__(self):
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content or envelope.content
        message = email.message_from_bytes(raw, policy=email.policy.default)
        summary = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "secure": session.ssl is not None,
            "authenticated": bool(session.authenticated),
            "subject": str(message["subject"]),
            "subject_raw": raw.split(b"\r\nSubject: ", 1)[1].split(b"\r\n", 1)[0].decode(),
            "content_type": message.get_content_type(),
            "defects": [type(d).__name__ for d in message.defects],
            "parts": [],
            "max_base64_line": 0,
        }
        index = self.count
        self.count += 1
        attachment = 0
        for part in message.walk():
            if part.is_multipart():
                continue
            info = {"content_type": part.get_content_type(),
                    "filename": part.get_filename(),
                    "charset": part.get_content_charset(),
                    "defects": [type(d).__name__ for d in part.defects]}
            if part.get_filename():
                payload = part.get_payload(decode=True)
                name = "message-%d-attachment-%d.bin" % (index, attachment)
                with open(os.path.join(out_dir, name), "wb") as f:
                    f.write(payload)
                attachment += 1
                lines = part.get_payload(decode=False).splitlines()
                summary["max_base64_line"] = max(len(l) for l in lines if l)
            else:
                info["text"] = part.get_content()
            summary["parts"].append(info)
        path = os.path.join(out_dir, "message-%d.json" % index)
        with open(path + ".part", "w") as f:
            json.dump(summary, f)
        os.replace(path + ".part", path)
        return "250 Message accepted"


def authenticate(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == b"jane" and \
        auth_data.password == b"s3cret"
    return AuthResult(success=ok)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


port = free_port()
options = {}
if mode in ("starttls", "wrongcert"):
    context = make_certificates("localhost" if mode == "starttls" else "other.example")
    options = dict(tls_context=context, require_starttls=True, auth_require_tls=True,
                   authenticator=authenticate, auth_required=True)
controller = Controller(Handler(), hostname="127.0.0.1", port=port, **options)
controller.start()
with open(os.path.join(out_dir, "port.part"), "w") as f:
    f.write(str(port))
os.replace(os.path.join(out_dir, "port.part"), os.path.join(out_dir, "port"))
deadline = time.time() + 120
while not os.path.exists(os.path.join(out_dir, "stop")) and time.time() < deadline:
    time.sleep(0.05)
controller.stop()
with open(os.path.join(out_dir, "stopped"), "w") as f:
    f.write("stopped")
