#!/usr/bin/env bash
# The worker as a plant's administrator gets it: checks the systemd units
# (systemd-analyze verify, and an exposure of at most 2.0 offline), builds
# the Debian package, installs it with dpkg, runs `bdemorvelt --version`,
# `initdb` and the worker from the installed unit's command line as the
# service user (runuser, in the unit's working directory), first on the
# sample configuration as shipped, then pointed at a PostgreSQL test
# database: its errors must land in its log and on standard error,
# `status --json` must answer, a wrong password must end it with 69. Last,
# `dpkg --purge` must leave no file of the package behind.
#
# usage: package-test.sh [BUILD_DIR]   (default build/; configured, built)
# Runs as root or through sudo. The PostgreSQL part needs BDEMORVELT_TEST_PG
# (scripts/pg-test-server.sh). Safe to repeat: a package left by an
# interrupted run is purged first, and an installation this script did not
# make is left alone (the test is skipped).
set -euo pipefail

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$(cd "${1:-$repo_root/build}" && pwd)"

readonly PKG=bdemorvelt SERVICE_USER=bdemorvelt
readonly MAX_EXPOSURE=2.0
readonly CONFIG=/etc/bdemorvelt/korvantis.ini LOG=/var/log/bdemorvelt/BdeMorvelt.txt
readonly MARK=/var/lib/bdemorvelt/.installed-by-package-test
readonly PG_DATABASE=bde_package_test

as_root() {
  if [[ "$(id -u)" -eq 0 ]]; then
    "$@"
  else
    sudo "$@"
  fi
}

fail() {
  echo "package-test: FAILED: $*" >&2
  exit 1
}

say() { printf 'package-test: %s\n' "$*"; }

is_installed() {
  [[ "$(dpkg-query -W -f='${db:Status-Status}' "$PKG" 2>/dev/null || true)" == installed ]]
}

scratch="$(mktemp -d)"
ipc_dir=""
worker_pid=""
board_pid=""
cleanup() {
  local rc=$?
  for pid in "$worker_pid" "$board_pid"; do
    [[ -n "$pid" ]] && as_root kill -KILL "$pid" 2>/dev/null || true
  done
  [[ -n "$ipc_dir" ]] && as_root rm -rf "$ipc_dir"
  rm -rf "$scratch"
  # A failed run leaves nothing installed, so the next one starts clean.
  if ((rc != 0)) && is_installed && as_root test -e "$MARK"; then
    as_root dpkg --purge "$PKG" >/dev/null 2>&1 || true
  fi
  exit "$rc"
}
trap cleanup EXIT

if is_installed; then
  as_root test -e "$MARK" || {
    say "skipped: a $PKG package that this script did not install is on this machine"
    exit 0
  }
  say "purging the package an interrupted run left"
  as_root dpkg --purge "$PKG" >/dev/null
fi

# ---- the units, as configured for the package
units=()
for unit in "$build_dir"/systemd/*.service; do
  units+=("$(basename "$unit")")
done
((${#units[@]})) || fail "no units in $build_dir/systemd"

for unit in "${units[@]}"; do
  report="$(systemd-analyze security --offline=yes "$build_dir/systemd/$unit" 2>&1)" ||
    fail "systemd-analyze security on $unit: $report"
  exposure="$(sed -n 's/.*Overall exposure level for [^:]*: \([0-9.]*\).*/\1/p' <<<"$report")"
  [[ -n "$exposure" ]] || fail "no exposure level for $unit: $report"
  say "$unit: exposure $exposure (at most $MAX_EXPOSURE)"
  awk -v e="$exposure" -v max="$MAX_EXPOSURE" 'BEGIN { exit !(e <= max) }' ||
    fail "$unit is rated $exposure, above $MAX_EXPOSURE"
done

# ---- the package
cmake -S "$repo_root" -B "$build_dir" -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build_dir" -j2 --target bdemorvelt manpage
rm -rf "$build_dir/package"
(cd "$build_dir" && cpack -G DEB -B "$build_dir/package" >/dev/null)
debs=("$build_dir"/package/"$PKG"_*.deb)
[[ -f "${debs[0]}" ]] || fail "cpack made no package"
deb="${debs[0]}"
say "built $(basename "$deb")"
dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\.||' | grep -v '/$' >"$scratch/files"

as_root dpkg -i "$deb" >/dev/null
as_root touch "$MARK"
say "installed"

for unit in "${units[@]}"; do
  as_root systemd-analyze verify "/usr/lib/systemd/system/$unit" || fail "systemd-analyze verify $unit"
done
[[ "$(stat -c '%U:%G %a' "$CONFIG")" == "root:$SERVICE_USER 640" ]] ||
  fail "$CONFIG is $(stat -c '%U:%G %a' "$CONFIG"), not root:$SERVICE_USER 640"

# The worker's command line and working directory, as the unit has them.
unit_file=/usr/lib/systemd/system/bdemorvelt.service
read -r -a exec_start <<<"$(sed -n 's/^ExecStart=//p' "$unit_file")"
work_dir="$(sed -n 's/^WorkingDirectory=//p' "$unit_file")"
[[ "${exec_start[0]}" == /usr/bin/bdemorvelt && -d "$work_dir" ]] || fail "unexpected unit: ${exec_start[*]} in $work_dir"

# Process objects of their own, so that no other worker on this machine
# meets this one.
ipc_dir="$(mktemp -d)"
as_root chown "$SERVICE_USER:$SERVICE_USER" "$ipc_dir"
as_root chmod 0755 "$ipc_dir"

# Runs a command as the service user in the unit's working directory.
as_service() {
  as_root runuser -u "$SERVICE_USER" -- env -C "$work_dir" BDEMORVELT_IPC_DIR="$ipc_dir" "$@"
}

as_service bdemorvelt --version | grep -q "^bdemorvelt [0-9]" || fail "bdemorvelt --version"

# The sample configuration as shipped: an SQLite database in the working
# directory.
as_service bdemorvelt --config "$CONFIG" initdb >/dev/null || fail "initdb on the sample configuration"
as_service "${exec_start[@]}" --once || fail "the worker on the sample configuration"
as_root grep -aq "Worker beendet" "$LOG" || fail "no stop entry in $LOG"
say "the sample configuration works (SQLite)"

# The board as its unit starts it, writing into a directory of its own in
# place of the one systemd makes; SIGTERM ends it with 0.
board_unit=/usr/lib/systemd/system/bdemorvelt-board.service
read -r -a board_start <<<"$(sed -n 's/^ExecStart=//p' "$board_unit")"
page_dir="$(mktemp -d)"
as_root chown "$SERVICE_USER:$SERVICE_USER" "$page_dir"
board_start=("${board_start[@]//\/run\/bdemorvelt-board/$page_dir}")
as_root runuser -u "$SERVICE_USER" -- env -C "$work_dir" "${board_start[@]}" 2>"$scratch/board.err" &
board_pid=$!
for _ in $(seq 100); do
  as_root test -s "$page_dir/board.html" && break
  sleep 0.1
done
as_root grep -q "<h1>Shop floor</h1>" "$page_dir/board.html" ||
  fail "the board unit wrote no page: $(cat "$scratch/board.err")"
# The board itself, not runuser: runuser passes a signal on and then ends
# by it, whatever its child made of it.
board_process="$(pgrep -u "$SERVICE_USER" -x bdemorvelt | head -n 1)"
[[ -n "$board_process" ]] || fail "the board is not running as $SERVICE_USER"
as_root kill -TERM "$board_process"
board_rc=0
wait "$board_pid" || board_rc=$?
board_pid=""
((board_rc == 0)) || fail "the board ended with $board_rc on SIGTERM: $(cat "$scratch/board.err")"
[[ "$(as_root stat -c %a "$page_dir/board.html")" == 644 ]] || fail "the page is not readable by a web server"
as_root rm -rf "$page_dir"
say "the board unit's command line writes the page and ends on SIGTERM"

if [[ -z "${BDEMORVELT_TEST_PG:-}" ]]; then
  say "BDEMORVELT_TEST_PG is not set: the PostgreSQL part is skipped"
else
  [[ "$BDEMORVELT_TEST_PG" =~ ^postgres(ql)?://([^:@/]+):([^@/]*)@([^:/?]+)(:([0-9]+))? ]] ||
    fail "BDEMORVELT_TEST_PG is not postgresql://user:password@host:port/db"
  pg_user="${BASH_REMATCH[2]}" pg_pass="${BASH_REMATCH[3]}" pg_host="${BASH_REMATCH[4]}"
  pg_port="${BASH_REMATCH[6]:-5432}"
  export PGOPTIONS="-c client_min_messages=warning"
  psql -q -X -v ON_ERROR_STOP=1 "$BDEMORVELT_TEST_PG" \
    -c "DROP DATABASE IF EXISTS $PG_DATABASE WITH (FORCE)" -c "CREATE DATABASE $PG_DATABASE" >/dev/null
  target="$pg_host:$pg_port/$PG_DATABASE"

  # Points the installed configuration at the test database, keeping its
  # comments and layout: only the values of the entry lines change.
  point_config() {
    local login pass net8
    login="$(bdemorvelt encipher "$1")" pass="$(bdemorvelt encipher "$2")" net8="$(bdemorvelt encipher "$3")"
    as_root sed -i -e "s/^\([0-9]*;LOGIN;\).*/\1$login/" -e "s/^\([0-9]*;PASS;\).*/\1$pass/" \
      -e "s/^\([0-9]*;NET8;\).*/\1$net8/" "$CONFIG"
  }
  point_config "$pg_user" "$pg_pass" "$target"
  as_service bdemorvelt --config "$CONFIG" initdb >/dev/null || fail "initdb on $target"

  # The worker as systemd starts it; no polling interval is stored, which
  # it reports as an error.
  as_root rm -f "$LOG"
  as_root runuser -u "$SERVICE_USER" -- env -C "$work_dir" BDEMORVELT_IPC_DIR="$ipc_dir" JOURNAL_STREAM=8:1 \
    "${exec_start[@]}" 2>"$scratch/worker.err" &
  worker_pid=$!
  for _ in $(seq 300); do
    as_root grep -aq "Lease uebernommen" "$LOG" 2>/dev/null && break
    sleep 0.1
  done
  as_root grep -aq "Fehler BnrSatz lesen" "$LOG" || fail "the error is not in $LOG"
  grep -q '^<3>Bnr_PKeyReadk(): Fehler BnrSatz lesen (1403)$' "$scratch/worker.err" ||
    fail "the error is not on standard error: $(cat "$scratch/worker.err")"

  status_rc=0
  as_service bdemorvelt --config "$CONFIG" status --json >"$scratch/status.json" || status_rc=$?
  python3 - "$scratch/status.json" "$status_rc" <<'EOF' || fail "status --json: $(cat "$scratch/status.json")"
import json, sys
status = json.load(open(sys.argv[1]))
assert int(sys.argv[2]) == 0 == status["exit_code"], status
assert status["worker_running"] and status["worker_holds_lease"] and status["database_reachable"], status
assert status["queue_depth"] == 0 and set(status["notes"]) == {"NZS", "LZS", "STG"}, status
EOF
  say "the worker runs as $SERVICE_USER on $target; status --json: $(cat "$scratch/status.json")"

  # What systemctl stop sends, to the worker itself (runuser would answer
  # a signal of its own by ending too).
  as_root kill -TERM "$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["worker_pid"])' \
    "$scratch/status.json")"
  worker_rc=0
  wait "$worker_pid" || worker_rc=$?
  worker_pid=""
  ((worker_rc == 0)) || fail "the worker ended with $worker_rc on SIGTERM"

  point_config "$pg_user" "wrong-$pg_pass" "$target"
  login_rc=0
  as_service "${exec_start[@]}" 2>"$scratch/login.err" || login_rc=$?
  ((login_rc == 69)) || fail "a wrong password ended the worker with $login_rc, not 69"
  grep -q "configuration file $CONFIG, database target $target, user $pg_user: login failed" "$scratch/login.err" ||
    fail "the failed login is not explained: $(cat "$scratch/login.err")"
  ! grep -q "wrong-$pg_pass" "$scratch/login.err" || fail "the password is on standard error"
  say "a wrong password ends the worker with 69"
  psql -q -X "$BDEMORVELT_TEST_PG" -c "DROP DATABASE IF EXISTS $PG_DATABASE WITH (FORCE)" >/dev/null || true
fi

as_root dpkg --purge "$PKG" >/dev/null
left=()
while read -r file; do
  [[ -e "$file" ]] && left+=("$file")
done <"$scratch/files"
for dir in /etc/bdemorvelt /var/lib/bdemorvelt /var/log/bdemorvelt; do
  [[ -e "$dir" ]] && left+=("$dir")
done
((${#left[@]} == 0)) || fail "dpkg --purge left ${left[*]}"
say "purged; no file of the package is left"
