"""Kills the crash driver with SIGKILL at random moments while it makes
changes, starts it again and checks that every confirmed change, and
nothing more, comes back, and that a save then writes what a save of those
changes writes. Arguments: the driver, a school database, a semester."""
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

driver, schools, semester = sys.argv[1:4]
trials = int(os.environ.get("SEMINAR_CRASH_TRIALS", "12"))
rng = random.Random(int(os.environ.get("SEMINAR_CRASH_SEED", str(int(time.time())))))
failures = 0
for trial in range(trials):
    seed = rng.randrange(1, 1 << 30)
    with tempfile.TemporaryDirectory(prefix="seminar-crash-") as folder:
        os.makedirs(os.path.join(folder, "data"))
        shutil.copy(schools, os.path.join(folder, "data", "zoln.sko"))
        shutil.copy(semester, os.path.join(folder, "data", "zoln.csv"))
        shutil.copy(semester, os.path.join(folder, "original.csv"))
        out = open(os.path.join(folder, "confirmed"), "wb")
        editing = subprocess.Popen([driver, "edit", str(seed)], cwd=folder, stdout=out)
        time.sleep(rng.uniform(0.02, 0.6))
        editing.send_signal(signal.SIGKILL)
        editing.wait()
        out.close()
        lines = open(os.path.join(folder, "confirmed"), "rb").read().split(b"\n")
        # A number is whole only once its line end is there.
        confirmed = int(lines[-2]) if len(lines) >= 2 else 0
        check = subprocess.run([driver, "check", str(seed), str(confirmed)], cwd=folder,
                               capture_output=True, text=True)
        print(f"trial {trial}: seed {seed}, killed after {confirmed} confirmed: "
              f"{check.stdout.strip()} {check.stderr.strip()}")
        if check.returncode != 0:
            failures += 1
sys.exit(1 if failures else 0)
