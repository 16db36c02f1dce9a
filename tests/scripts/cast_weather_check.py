#!/usr/bin/env python3
"""The weather spell cast and restored by the real program.

Usage: cast_weather_check.py PROGRAM ASSETS DATA_DIR SCRIPTS_DIR

Plays first_catch.script on a fresh data folder, switches on the magic panel and its weather button in the
stored game state (a new game starts with every control off), plays cast_weather.txt, then starts the game
once more for 60 frames. Exits non-zero, saying why, when a step fails.
"""

import json
import pathlib
import shutil
import sqlite3
import subprocess
import sys


def fail(message):
    print("cast_weather: " + message, file=sys.stderr)
    sys.exit(1)


def run(program, assets, data, *extra):
    command = [program, "--assets", assets, "--data-dir", str(data), "--seed", "7", "--fixed-dt", "0.0333", *extra]
    done = subprocess.run(command, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        sys.stderr.write(done.stderr[-4000:])
        fail("%s exited with %d" % (" ".join(extra), done.returncode))
    return done.stderr + done.stdout


def preferences(data):
    for path in sorted(data.rglob("*")):
        if not path.is_file():
            continue
        try:
            with sqlite3.connect(path) as db:
                if db.execute("SELECT 1 FROM sqlite_schema WHERE name = 'preferences'").fetchone():
                    return path
        except sqlite3.DatabaseError:
            continue
    fail("no preferences store in " + str(data))
    return None


def load_state(store):
    with sqlite3.connect(store) as db:
        row = db.execute("SELECT value FROM preferences WHERE key = 'GameState'").fetchone()
    if not row:
        fail("no saved game state")
    return json.loads(row[0])


def save_state(store, state):
    with sqlite3.connect(store) as db:
        db.execute("UPDATE preferences SET value = ? WHERE key = 'GameState'", (json.dumps(state),))


def main():
    if len(sys.argv) != 5:
        fail(__doc__)
    program, assets, data, scripts = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3]), pathlib.Path(sys.argv[4])
    shutil.rmtree(data, ignore_errors=True)
    run(program, assets, data, "--input-script", str(scripts / "first_catch.script"))

    store = preferences(data)
    state = load_state(store)
    controls = state.setdefault("GuiControlsState", {})
    if isinstance(controls, list):
        controls = [c for c in controls if c.get("Key") not in ("MagicControl", "BlueMagicButtonInMagicPanel")]
        controls += [{"Key": "MagicControl", "Value": True}, {"Key": "BlueMagicButtonInMagicPanel", "Value": True}]
        state["GuiControlsState"] = controls
    else:
        controls["MagicControl"] = True
        controls["BlueMagicButtonInMagicPanel"] = True
    save_state(store, state)

    log = run(program, assets, data, "--input-script", str(scripts / "cast_weather.txt"))
    casts = sum("NatureChange cast" in line for line in log.splitlines())
    if casts != 1:
        fail("%d casts logged, not 1" % casts)
    spells = load_state(store).get("SpellsList", [])
    if len(spells) != 1:
        fail("the saved list holds %d records: %s" % (len(spells), spells))
    record = spells[0]
    if record.get("SpellType") not in ("NatureChange", 0) or "SpellStart" not in record or \
            record.get("LastAppliedEffect") not in ("ClearWeather", "RainyWeather", 4, 5):
        fail("unexpected record " + json.dumps(record))

    log = run(program, assets, data, "--frames", "200")
    if "[MagicMediator] NatureChange restored IsActive" not in log and \
            "[MagicMediator] NatureChange restored InCoolDown" not in log:
        fail("the second run did not restore the spell")


if __name__ == "__main__":
    main()
