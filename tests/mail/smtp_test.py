"""The mail core against a real SMTP server on the loopback address:
  smtp_test.py DRIVER DEMO_SCHOOLS
Each case makes a semester of its own, starts the server (smtp_server.py)
and runs the driver (tests/app/mail_send_driver.cpp) against it."""
import email
import email.header
import email.policy
import os
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from smtp_server import Server  # noqa: E402

DRIVER = sys.argv[1]
SCHOOLS = Path(sys.argv[2])
USER, PASSWORD = "org", "tajne heslo 123"

# first, surname, email, the nine points of series 1
SOLVERS = [
    ("Ľubica", "Šťastná", "lubica@example.org", [9, 9, 9, 9, 9, -1, -1, -1, -1]),
    ("Jana\nBcc: all@example.org", "Nová: Kráľová", "jana@example.org", [5, -1, 3, 0, 7, -1, -1, 2, -1]),
    ("Peter", "X" * 300, "peter@example.org", [1, 2, 3, 4, 5, 6, 7, 8, 9]),
    ("Bez", "Adresy", "", [3, -1, -1, -1, -1, -1, -1, -1, -1]),
    ("Ema", "Zelená", "ema@example.org", [5, -1, 3, 0, 7, -1, -1, 2, -1]),
    ("Tomáš", "Ďurica", "tomas@example.org", [0, 0, 0, -1, -1, -1, -1, -1, 1]),
]


def score(points):
    return sum(sorted((p for p in points if p >= 0), reverse=True)[:5])


def write_semester(folder: Path):
    lines = []
    for i, (first, surname, address, points) in enumerate(SOLVERS):
        s = score(points)
        cells = [("-" if p < 0 else str(p)) for p in points] + [str(s), str(s)]
        cells += ["-"] * 9 + ["0", str(s)] + ["-"] * 9 + ["0", str(s)]
        fields = [first, surname, "1", str(5 + i % 4), "", "Hlavná 1, Mesto", "", address, "", "", "", ""] + cells
        lines.append(";".join(fields))
    (folder / "zoln.csv").write_bytes(("\r\n".join(lines) + "\r\n").encode("cp1250"))
    (folder / "zoln.sko").write_bytes(SCHOOLS.read_bytes())


def write_settings(folder: Path, server: Server, security="starttls", user=USER):
    text = (f"server=127.0.0.1\r\nport={server.port}\r\nzabezpecenie={security}\r\npouzivatel={user}\r\n"
            f"odosielatel=Seminár\r\nadresa=seminar@example.org\r\nsprav_za_minutu=0\r\n"
            f"certifikat={getattr(server, 'cert', '')}\r\n")
    (folder / "posta.ini").write_bytes(text.encode("cp1250"))


def run(folder: Path, mode: str, *extra, password=PASSWORD):
    env = dict(os.environ, SEMINAR_TEST_SMTP_PASSWORD=password)
    done = subprocess.run([DRIVER, str(folder), mode, *extra], env=env, capture_output=True, text=True, timeout=120)
    return done.stdout


def field(output: str, name: str) -> int:
    for line in output.splitlines():
        if line.startswith(name + " "):
            return int(line.split()[1])
    raise AssertionError(f"no {name} in {output!r}")


def recipients(server: Server):
    return [rcpt for rcpts, _ in server.handler.messages for rcpt in rcpts]


WITH_ADDRESS = [s for s in SOLVERS if s[2]]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def case_every_message_arrives_once_with_its_content(work: Path):
    write_semester(work)
    with Server(work, USER, PASSWORD) as server:
        write_settings(work, server)
        out = run(work, "send")
        check(field(out, "accepted") == 5, f"five accepted: {out}")
        check(sorted(recipients(server)) == sorted(s[2] for s in WITH_ADDRESS), f"one each: {recipients(server)}")
        check(server.handler.logins == [(USER, PASSWORD)], "logged in once over TLS")
        for rcpts, raw in server.handler.messages:
            message = email.message_from_bytes(raw, policy=email.policy.default)
            first, surname, address, points = next(s for s in SOLVERS if s[2] == rcpts[0])
            check(list(message.keys()) == ["From", "To", "Subject", "Date", "Message-ID", "MIME-Version",
                                           "Content-Type", "Content-Transfer-Encoding"], f"fields {message.keys()}")
            check(message["To"].addresses[0].addr_spec == address, "To is the recipient alone")
            # RFC 2047 as written (Python's address parser keeps the folds
            # between encoded words as spaces; decode_header drops them).
            raw_to = email.message_from_bytes(raw, policy=email.policy.compat32)["To"]
            name = str(email.header.make_header(email.header.decode_header(raw_to.rsplit("<", 1)[0])))
            check(name.strip() == f"{first} {surname}".replace("\n", " "), f"name {name!r}")
            check(message["From"].addresses[0].display_name == "Seminár", "sender's name")
            check(message["Subject"] == "Výsledky 1. série: zoln", f"subject {message['Subject']!r}")
            text = message.get_content().replace("\r\n", "\n")
            nine = " ".join("-" if p < 0 else str(p) for p in points)
            check(f"(1 až 9): {nine}\n" in text and f"Súčet série: {score(points)}\n" in text
                  and f"Priebežný súčet: {score(points)}\n" in text, f"points in {text!r}")
        # Jana and Ema share the points and so the place.
        places = {rcpts[0]: email.message_from_bytes(raw, policy=email.policy.default).get_content().replace("\r", "")
                  for rcpts, raw in server.handler.messages}
        check("Miesto v poradí: 3.–4.\n" in places["jana@example.org"], "a shared place as the list shows it")
        check("Miesto v poradí: 1.\n" in places["lubica@example.org"], "the first place")


def case_a_refusal_names_the_recipient_and_the_reply(work: Path):
    write_semester(work)
    with Server(work, USER, PASSWORD) as server:
        server.handler.refuse = {"ema@example.org"}
        write_settings(work, server)
        out = run(work, "send")
        check(field(out, "accepted") == 4, f"the others accepted: {out}")
        check("failure Server odmietol správu pre Ema Zelená: 550 5.1.1 *** Recipient address rejected" in out,
              f"the refusal named: {out}")
        check("ema@example.org" not in recipients(server), "nothing for the refused one")
        server.handler.refuse = set()
        out = run(work, "continue")
        check(field(out, "accepted") == 1 and recipients(server).count("ema@example.org") == 1,
              f"Pokračovať sends the refused one only: {out}")


def case_a_dropped_connection_then_continue(work: Path):
    write_semester(work)
    with Server(work, USER, PASSWORD) as server:
        server.handler.drop_at = 3
        write_settings(work, server)
        out = run(work, "send")
        check(field(out, "accepted") == 2 and "server sa nepodarilo zastihnúť" in out, f"broken at the third: {out}")
        out = run(work, "continue")
        check(field(out, "accepted") == 3, f"the rest: {out}")
        check(sorted(recipients(server)) == sorted(s[2] for s in WITH_ADDRESS), f"one each: {recipients(server)}")
        out = run(work, "continue")
        check(field(out, "accepted") == 0, f"nothing left to continue: {out}")


def case_killed_mid_batch_then_continue(work: Path):
    write_semester(work)
    with Server(work, USER, PASSWORD) as server:
        server.handler.delay = 0.4
        write_settings(work, server)
        env = dict(os.environ, SEMINAR_TEST_SMTP_PASSWORD=PASSWORD)
        program = subprocess.Popen([DRIVER, str(work), "send"], env=env, stdout=subprocess.PIPE, text=True)
        deadline = time.time() + 30
        while len(server.handler.messages) < 2 and time.time() < deadline:
            time.sleep(0.02)
        time.sleep(0.2)  # within the next message's DATA
        program.send_signal(signal.SIGKILL)
        program.wait()
        time.sleep(0.6)
        out = run(work, "continue")
        uncertain = field(out, "uncertain")
        counts = {s[2]: recipients(server).count(s[2]) for s in WITH_ADDRESS}
        # The kill may fall inside a message's DATA: the server may or may not
        # have taken it, and the program, not knowing, leaves it to the user.
        # Nobody gets two; everybody but that one uncertain message gets one.
        missing = sum(1 for n in counts.values() if n == 0)
        check(all(n <= 1 for n in counts.values()) and uncertain <= 1 and missing <= uncertain,
              f"exactly once ({uncertain} uncertain): {counts}")


def case_no_password_without_tls(work: Path):
    write_semester(work)
    with Server(work, tls=False) as server:
        write_settings(work, server)
        out = run(work, "send")
        check(field(out, "accepted") == 0 and "failure" in out, f"STARTTLS asked of a server without it: {out}")
        write_settings(work, server, security="ziadne")
        out = run(work, "send")
        check(out.startswith("planned 5\nuncertain 0\nerror Heslo program nepošle"), f"no password in clear: {out}")
        check(server.handler.logins == [] and server.handler.messages == [], "the server saw no login")
        write_settings(work, server, security="ziadne", user="")
        out = run(work, "send", password="")
        check(field(out, "accepted") == 5, f"a local relay without a password: {out}")


def case_eml_files_read_back(work: Path):
    write_semester(work)
    files = work / "eml"
    files.mkdir()
    (work / "posta.ini").write_bytes("odosielatel=Seminár\r\nadresa=seminar@example.org\r\n".encode("cp1250"))
    pdf = work / "d.pdf"
    pdf.write_bytes(bytes(range(256)) * 40)
    run(work, "eml", str(files), str(pdf))
    names = sorted(files.iterdir())
    check(len(names) == 5, f"five files: {names}")
    for name in names:
        message = email.message_from_bytes(name.read_bytes(), policy=email.policy.default)
        check(message["Subject"] == "Výsledky 1. série: zoln", "subject")
        check(message.get_body(("plain",)).get_content().startswith("Ahoj "), "the text")
        attachments = list(message.iter_attachments())
        check(len(attachments) == 1 and attachments[0].get_filename() == "diplom.pdf"
              and attachments[0].get_content() == pdf.read_bytes(), "the attachment's bytes")
        check(message.defects == [] and all(p.defects == [] for p in message.walk()), f"defects {message.defects}")


for name, case in list(globals().items()):
    if name.startswith("case_"):
        with tempfile.TemporaryDirectory() as folder:
            print("case", name)
            case(Path(folder))
print(f"{len(failures)} failure(s)")
sys.exit(1 if failures else 0)
