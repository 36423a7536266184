#!/usr/bin/env bash
# Lives across restarts of the real program: a life short, quit, start again eleven minutes "later"
# (the stored recovery stamp moved back, which is all that passing time changes), see the catch-up.
set -euo pipefail
bin="$1"
work="$2"
root="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$work"
mkdir -p "$work"
data="$work/data"

lives() {
  python3 - "$data/prefs.sqlite" <<'PY'
import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("SELECT value FROM prefs WHERE key = 'Lives'").fetchone()
print(row[0] if row else "missing")
PY
}

python3 "$root/tools/levels/seed_prefs.py" "$data" Lives=4 LivesRecoveryTime=now
"$bin" --headless --scene GamePlay --frames 30 --data-dir "$data" --log-file "$work/run1.txt" 2>/dev/null
[ "$(lives)" = 4 ] || { echo "first run: expected 4 lives, got $(lives)" >&2; exit 1; }

python3 - "$data/prefs.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
(stamp,) = db.execute("SELECT value FROM prefs WHERE key = 'LivesRecoveryTime'").fetchone()
db.execute("UPDATE prefs SET value = ? WHERE key = 'LivesRecoveryTime'", (str(int(stamp) - 11 * 60 * 10_000_000),))
db.commit()
PY
"$bin" --headless --scene GamePlay --frames 30 --data-dir "$data" --log-file "$work/run2.txt" 2>/dev/null
[ "$(lives)" = 5 ] || { echo "second run: expected the catch-up to 5 lives, got $(lives)" >&2; exit 1; }
echo "lives across restarts: ok"
