"""An SMTP server on the loopback address for the mail tests (aiosmtpd):
STARTTLS on a certificate made for the test, AUTH, and on request a
refusal of one recipient, a connection dropped at the n-th message, a
delay before each reply to DATA. It keeps every message it accepted."""
import ssl
import subprocess
import threading
import time
from pathlib import Path

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def make_certificate(folder: Path) -> tuple[Path, Path]:
    cert, key = folder / "cert.pem", folder / "key.pem"
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", str(key), "-out",
                    str(cert), "-days", "2", "-subj", "/CN=localhost",
                    "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1"],
                   check=True, capture_output=True)
    return cert, key


class Handler:
    def __init__(self):
        self.messages = []  # (envelope recipients, bytes)
        self.logins = []    # (user, password) of every AUTH tried
        self.refuse = set()
        self.drop_at = None  # drop the connection at this DATA (1-based), once
        self.delay = 0.0
        self.datas = 0
        self.lock = threading.Lock()

    async def handle_RCPT(self, server, session, envelope, address, options):
        if address in self.refuse:
            return f"550 5.1.1 <{address}>: Recipient address rejected"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        with self.lock:
            self.datas += 1
            drop = self.drop_at is not None and self.datas == self.drop_at
        if drop:
            self.drop_at = None
            server.transport.abort()
            return "421 gone"
        if self.delay:
            time.sleep(self.delay)
        with self.lock:
            self.messages.append((list(envelope.rcpt_tos), envelope.original_content or envelope.content))
        return "250 2.0.0 Ok: queued"


class Server:
    def __init__(self, folder: Path, user=None, password=None, tls=True):
        self.handler = Handler()
        kwargs = {}
        if tls:
            cert, key = make_certificate(folder)
            self.cert = cert
            context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
            context.load_cert_chain(str(cert), str(key))
            kwargs.update(tls_context=context, require_starttls=True)
        handler = self.handler

        def authenticator(server, session, envelope, mechanism, auth_data):
            if isinstance(auth_data, LoginPassword):
                handler.logins.append((auth_data.login.decode(), auth_data.password.decode()))
                if (auth_data.login.decode(), auth_data.password.decode()) == (user, password):
                    return AuthResult(success=True)
            return AuthResult(success=False, handled=False)

        if user:
            kwargs.update(auth_required=True, auth_require_tls=tls, authenticator=authenticator)
        else:
            kwargs.update(authenticator=authenticator, auth_require_tls=False)
        import socket
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            self.port = probe.getsockname()[1]
        self.controller = Controller(self.handler, hostname="127.0.0.1", port=self.port, **kwargs)

    def __enter__(self):
        self.controller.start()
        return self

    def __exit__(self, *args):
        self.controller.stop()
