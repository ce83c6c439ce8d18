"""Pošta through the program's windows against a real SMTP server:
  mail_window_test.py DRIVER DEMO_DATA SERVER_FOLDER
A semester made anew from the demo's with other points of series 1 (a
seed from the clock, printed), "Výsledky série" sent to every solver with
an e-mail: one message each, naming the points, score, total and place the
list shows. Then a second batch, the program killed with SIGKILL part way,
started again, "Pokračovať": nobody has a message twice."""
import email
import email.policy
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

DRIVER, DEMO, SERVER_FOLDER = sys.argv[1], Path(sys.argv[2]), sys.argv[3]
sys.path.insert(0, SERVER_FOLDER)
from smtp_server import Server  # noqa: E402

USER, PASSWORD = "seminar", "heslo pre test"
seed = int(time.time())
print("seed", seed)
rng = random.Random(seed)
problems = []


def check(condition, what):
    if not condition:
        problems.append(what)
        print("FAIL:", what)


def make_semester(work: Path):
    data = work / "data"
    shutil.copytree(DEMO, data)
    lines = (data / "zoln.csv").read_bytes().decode("cp1250").split("\r\n")
    out = []
    for line in lines:
        if not line:
            continue
        f = line.split(";")
        points = [rng.choice([-1, 0, 1, 2, 3, 5, 7, 9]) for _ in range(9)]
        score = sum(sorted((p for p in points if p >= 0), reverse=True)[:5])
        f[12:21] = ["-" if p < 0 else str(p) for p in points]
        f[21], f[22] = str(score), str(score)
        out.append(";".join(f))
    (data / "zoln.csv").write_bytes(("\r\n".join(out) + "\r\n").encode("cp1250"))
    return [line.split(";") for line in out]


def settings(work: Path, server: Server):
    (work / "data" / "posta.ini").write_bytes(
        (f"server=127.0.0.1\r\nport={server.port}\r\nzabezpecenie=starttls\r\npouzivatel={USER}\r\n"
         f"odosielatel=Seminár\r\nadresa=seminar@example.org\r\nsprav_za_minutu=0\r\n"
         f"certifikat={server.cert}\r\n").encode("cp1250"))


def run(work: Path, mode: str):
    env = dict(os.environ, SEMINAR_TEST_SMTP_PASSWORD=PASSWORD, QT_QPA_PLATFORM="offscreen")
    done = subprocess.run([DRIVER, mode], cwd=work, env=env, capture_output=True, text=True, timeout=240)
    check(done.returncode == 0, f"{mode}: {done.stdout} {done.stderr}")
    return done.stdout


def listed(work: Path):
    """The list's lines: place, name column, nine points, score, total."""
    rows = []
    for line in (work / "list.txt").read_text().splitlines():
        tokens = line[25:].split()
        rows.append({"place": int(line[:3]), "name": line[5:25].strip(), "points": " ".join(tokens[-11:-2]),
                     "score": tokens[-2], "total": tokens[-1]})
    return rows


with tempfile.TemporaryDirectory() as folder:
    work = Path(folder)
    solvers = make_semester(work)
    with_mail = [f for f in solvers if f[7]]
    with Server(work, USER, PASSWORD) as server:
        settings(work, server)
        out = run(work, "send")
        rows = listed(work)
        by_address = {}
        for rcpts, raw in server.handler.messages:
            by_address.setdefault(rcpts[0], []).append(raw)
        check(sorted(by_address) == sorted(f[7] for f in with_mail), "one message for every solver with an e-mail")
        check(all(len(v) == 1 for v in by_address.values()), "none twice")
        for f in with_mail:
            raw = by_address.get(f[7], [b""])[0]
            text = email.message_from_bytes(raw, policy=email.policy.default).get_content().replace("\r\n", "\n")
            row = next(r for r in rows if r["name"] == f"{f[1]} {f[0]}"[:20].strip())
            shared = sum(1 for r in rows if r["place"] == row["place"])
            place = f"{row['place']}." if shared == 1 else f"{row['place']}.–{row['place'] + shared - 1}."
            for part in (f"(1 až 9): {row['points']}\n", f"Súčet série: {row['score']}\n",
                         f"Priebežný súčet: {row['total']}\n", f"Miesto v poradí: {place}\n"):
                check(part in text, f"{f[0]} {f[1]}: {part!r} not in {text!r}")
        print(f"first batch: {len(server.handler.messages)} messages, each as the list shows it")

        # The second batch, killed after three messages.
        first = len(server.handler.messages)
        server.handler.delay = 0.3
        env = dict(os.environ, SEMINAR_TEST_SMTP_PASSWORD=PASSWORD, QT_QPA_PLATFORM="offscreen")
        program = subprocess.Popen([DRIVER, "send"], cwd=work, env=env, stdout=subprocess.PIPE, text=True)
        deadline = time.time() + 60
        while len(server.handler.messages) < first + 3 and time.time() < deadline:
            time.sleep(0.02)
        time.sleep(0.15)
        program.send_signal(signal.SIGKILL)
        program.wait()
        time.sleep(0.5)
        killed_at = len(server.handler.messages) - first
        server.handler.delay = 0
        out = run(work, "continue")
        counts = {}
        for rcpts, _ in server.handler.messages[first:]:
            counts[rcpts[0]] = counts.get(rcpts[0], 0) + 1
        missing = [f[7] for f in with_mail if f[7] not in counts]
        check(all(n == 1 for n in counts.values()), f"nobody twice in the second batch: {counts}")
        check(len(missing) <= 1, f"everybody but at most the one uncertain: missing {missing}")
        print(f"second batch: killed after {killed_at}, then Pokračovať: "
              f"{len(server.handler.messages) - first} of {len(with_mail)}, missing {missing}; {out.strip()}")
print(f"{len(problems)} problem(s)")
sys.exit(1 if problems else 0)
