"""The program's windows killed with `kill -9` after points were confirmed
for several solvers (a second copy started on the folder meanwhile opens
nothing and offers nothing), started again with "Obnoviť" and saved with F2: the
file must be byte for byte what a save before the kill writes. Arguments:
the driver (window_crash_driver.cpp) and a folder with zoln.sko and
zoln.csv. Each run of the driver says when it is ready; nothing here waits
for a guessed time."""
import os
import re
import selectors
import shutil
import signal
import subprocess
import sys
import tempfile

driver, data = (os.path.abspath(argument) for argument in sys.argv[1:3])
WAIT = 60  # seconds before a run that does not answer counts as hung
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
QUESTION = re.compile(r"Semester data/zoln\.csv má (1 neuloženú zmenu|[234] neuložené zmeny|\d+ neuložených zmien) z \d\d\.\d\d\.\d{4} \d\d:\d\d "
                      r"\(program sa neukončil správne\)\. Obnoviť (ich|ju)\?")


def seminar_folder(parent, name):
    folder = os.path.join(parent, name)
    os.makedirs(os.path.join(folder, "data"))
    for file in ("zoln.sko", "zoln.csv"):
        shutil.copy(os.path.join(data, file), os.path.join(folder, "data", file))
    return folder


def read(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


def run(mode, folder):
    done = subprocess.run([driver, mode], cwd=folder, env=env, capture_output=True, timeout=WAIT)
    return done.returncode, done.stdout.decode("utf-8", "replace").strip(), done.stderr.decode("utf-8", "replace")


def edit_and_kill(folder, while_editing=lambda: None):
    """Runs the editing driver until it prints "ready", calls while_editing,
    then kills it."""
    editing = subprocess.Popen([driver, "edit"], cwd=folder, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
    with selectors.DefaultSelector() as waiting:
        waiting.register(editing.stdout, selectors.EVENT_READ)
        ready = bool(waiting.select(timeout=WAIT)) and editing.stdout.readline() == b"ready\n"
    if ready:
        while_editing()
        if editing.poll() is not None:
            failures.append("the editing run ended before it was killed")
        editing.send_signal(signal.SIGKILL)
    else:
        editing.kill()
    editing.wait()
    if not ready:
        sys.exit("the editing run never got ready: " + editing.stderr.read().decode("utf-8", "replace"))
    if editing.returncode != -signal.SIGKILL:
        sys.exit(f"the editing run ended by itself ({editing.returncode}) before it was killed")


failures = []
with tempfile.TemporaryDirectory(prefix="seminar-window-crash-") as scratch:
    killed = seminar_folder(scratch, "killed")
    saved = seminar_folder(scratch, "saved")
    original = read(killed, "data/zoln.csv")

    def second_copy():
        # Started on the same folder while the first holds unsaved,
        # journaled changes: it must not offer them for recovery.
        code, message, errors = run("second", killed)
        print("second copy:", message)
        if code != 0:
            failures.append(f"the second copy opened the semester or offered its changes ({code}): {errors}")

    edit_and_kill(killed, second_copy)
    edited_list = read(killed, "list.txt")
    if read(killed, "data/zoln.csv") != original:
        failures.append("the semester file changed before any save")
    if not os.path.exists(os.path.join(killed, "data", ".zoln.csv.journal")):
        failures.append("no journal beside the semester after the kill")

    code, question, errors = run("recover", killed)
    print("question:", question)
    if code != 0:
        failures.append(f"the recovering run failed ({code}): {errors}")
    if not QUESTION.fullmatch(question):
        failures.append("the recovery question reads otherwise")
    if read(killed, "list.txt") != edited_list:
        failures.append("the recovered list differs from the list before the kill")

    code, _, errors = run("reference", saved)
    if code != 0:
        failures.append(f"the reference run failed ({code}): {errors}")
    expected = read(saved, "data/zoln.csv")
    if expected == original:
        failures.append("the reference run changed nothing")
    if read(killed, "data/zoln.csv") != expected:
        failures.append("the file saved after the recovery differs from a save before the kill")
    left = sorted(name for name in os.listdir(os.path.join(killed, "data")) if name.endswith(".journal"))
    if left:
        failures.append("journals left beside the semester: " + ", ".join(left))

for failure in failures:
    print("FAIL:", failure)
if not failures:
    print("the file saved after kill -9 and Obnoviť equals a save before the kill")
sys.exit(1 if failures else 0)
