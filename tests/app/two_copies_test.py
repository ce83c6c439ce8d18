"""Two copies of the program's core on one seminar folder, as real
processes. First: copy A makes changes (journaled), copy B starts on the
same folder and must neither open the semester nor ask about A's live
journal; then A is killed with SIGKILL and a new start recovers every
change A confirmed. Second: two copies started at once; one gets the
semester, the other opens nothing, and the changes of the one that got it
survive its kill. Arguments: the crash driver, a school database, a
semester."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

driver, schools, semester = sys.argv[1:4]
failures = []
started = []  # every copy, killed at the end whatever happened


def start(args, folder, out):
    process = subprocess.Popen(args, cwd=folder, stdout=out)
    started.append(process)
    return process


def folder_with_semester():
    folder = tempfile.mkdtemp(prefix="seminar-two-")
    os.makedirs(os.path.join(folder, "data"))
    shutil.copy(schools, os.path.join(folder, "data", "zoln.sko"))
    shutil.copy(semester, os.path.join(folder, "data", "zoln.csv"))
    shutil.copy(semester, os.path.join(folder, "original.csv"))
    return folder


def confirmed_by(path):
    lines = open(path, "rb").read().split(b"\n")
    # A number is whole only once its line end is there.
    return int(lines[-2]) if len(lines) >= 2 else 0


def wait_for_changes(path, at_least, process):
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline and process.poll() is None:
        if os.path.exists(path) and confirmed_by(path) >= at_least:
            return True
        time.sleep(0.01)
    return False


def kill_and_check(folder, seed, process, out_path, what):
    process.send_signal(signal.SIGKILL)
    process.wait()
    confirmed = confirmed_by(out_path)
    check = subprocess.run([driver, "check", str(seed), str(confirmed)], cwd=folder, capture_output=True)
    print(f"{what}: killed after {confirmed} confirmed: {check.stdout.decode('cp1250').strip()} "
          f"{check.stderr.decode('cp1250').strip()}")
    if check.returncode != 0:
        failures.append(f"{what}: the changes of the killed copy were not recovered")


# A second copy started while the first holds unsaved, journaled changes.
try:
    folder = folder_with_semester()
    out_path = os.path.join(folder, "confirmed")
    with open(out_path, "wb") as out:
        first = start([driver, "edit", "1234"], folder, out)
    if not wait_for_changes(out_path, 20, first):
        failures.append("the first copy made no changes")
    journal = os.path.join(folder, "data", ".zoln.csv.journal")
    second = subprocess.run([driver, "second"], cwd=folder, capture_output=True)
    said = second.stderr.decode("cp1250")
    print(f"second copy: {second.stdout.decode('cp1250').strip()} {said.strip()}")
    if second.returncode != 0 or "je otvorený v inej kópii programu" not in said:
        failures.append("the second copy opened the semester, asked about the live journal or did not say why")
    if not os.path.exists(journal):
        failures.append("the first copy's journal is gone after the second started")
    if first.poll() is not None:
        failures.append("the first copy stopped")
    kill_and_check(folder, 1234, first, out_path, "first of two")
    shutil.rmtree(folder)

    # Two copies started at once: the one that got the semester edits, the
    # other opens nothing (exit 2: no semester).
    folder = folder_with_semester()
    seeds = [4321, 8765]
    outs = [os.path.join(folder, f"confirmed{i}") for i in range(2)]
    handles = [open(path, "wb") for path in outs]
    copies = [start([driver, "edit", str(seed)], folder, handle) for seed, handle in zip(seeds, handles)]
    time.sleep(0.5)
    for handle in handles:
        handle.close()
    running = [i for i, copy in enumerate(copies) if copy.poll() is None]
    ended = [i for i, copy in enumerate(copies) if copy.poll() is not None]
    print(f"started at once: running {running}, ended {[(i, copies[i].returncode) for i in ended]}")
    if len(running) != 1 or [copies[i].returncode for i in ended] != [2]:
        failures.append("two copies started at once did not leave exactly one holding the semester")
        for copy in copies:
            if copy.poll() is None:
                copy.kill()
                copy.wait()
    else:
        winner = running[0]
        wait_for_changes(outs[winner], 20, copies[winner])
        kill_and_check(folder, seeds[winner], copies[winner], outs[winner], "started at once")
    shutil.rmtree(folder)

finally:
    for process in started:
        if process.poll() is None:
            process.kill()
            process.wait()

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
