#!/usr/bin/env bash
# A private, throw-away PostgreSQL server for the test programs.
#
#   pg-test-server.sh start DIR   initialises a fresh cluster, starts it on a
#                                 free port of 127.0.0.1 and prints its URI
#                                 (also written to DIR/uri)
#   pg-test-server.sh stop DIR    stops it; does nothing when none runs
#   pg-test-server.sh pause DIR   stops it but keeps its data, as a server
#                                 that goes down does (for tests of that)
#   pg-test-server.sh resume DIR  starts a paused server again on its port
#   pg-test-server.sh standby DIR PRIMARY_DIR sync|async
#                                 a streaming hot standby of the server in
#                                 PRIMARY_DIR (pg_basebackup -R) on a free port;
#                                 prints its URI. "sync": the primary's commits
#                                 wait until the standby has them
#                                 (synchronous_standby_names); "async": they do
#                                 not. In both, a commit on the primary waits
#                                 for its own log write (synchronous_commit).
#   pg-test-server.sh crash DIR   ends a server at once, without a checkpoint,
#                                 as when its machine dies; keeps its data
#   pg-test-server.sh promote DIR makes a standby the primary
#
# The cluster lives in DIR/data with its socket in DIR/socket and its log in
# DIR/server.log. When the postgres account cannot reach DIR (a work tree under
# /root, say) or the socket path would be too long, the cluster goes to a
# directory under /tmp instead and DIR/home names it.
#
# PG_DURABLE=1 keeps the shipped durability settings (for benchmarks); by
# default a test server does not wait for its disk.
set -euo pipefail

# Everything is given explicitly; the caller's libpq settings must not leak in.
unset PGHOST PGHOSTADDR PGPORT PGDATABASE PGUSER PGPASSWORD PGPASSFILE \
  PGSERVICE PGSERVICEFILE PGOPTIONS PGDATA PGSSLMODE PGTZ

readonly ROLE=bde PASSWORD=bde FIRST_PORT=54320 LAST_PORT=54419
readonly MARKER=.bde-pg-test

die() {
  echo "pg-test-server: $*" >&2
  exit 1
}

usage() {
  echo "usage: $0 start|stop|pause|resume|crash|promote DIR" >&2
  echo "       $0 standby DIR PRIMARY_DIR sync|async" >&2
  exit 2
}

find_bindir() {
  local dir
  # The newest versioned directory wins over any pg_ctl found on PATH.
  while read -r dir; do
    if [[ -x "$dir/pg_ctl" && -x "$dir/initdb" ]]; then
      printf '%s\n' "$dir"
      return
    fi
  done < <(printf '%s\n' /usr/lib/postgresql/*/bin | sort -V -r)
  local pg_ctl
  pg_ctl="$(command -v pg_ctl || true)"
  [[ -n "$pg_ctl" ]] || die "no PostgreSQL server binaries found (install postgresql)"
  dirname "$(readlink -f "$pg_ctl")"
}

# PostgreSQL refuses to run as root: as root, every server-side command runs
# as the postgres account; any other user runs the server itself.
as_server_user() {
  if [[ "$(id -u)" -eq 0 ]]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

server_user_can_write() {
  as_server_user test -w "$1" -a -x "$1"
}

port_is_free() {
  # A successful connect means someone listens there.
  ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# Where the cluster lives: DIR itself, or the /tmp directory recorded in DIR/home.
recorded_home() {
  local dir="$1"
  if [[ -f "$dir/home" ]]; then
    cat "$dir/home"
  else
    printf '%s\n' "$dir"
  fi
}

is_running() {
  local home="$1"
  [[ -f "$home/data/PG_VERSION" ]] || return 1
  as_server_user "$BINDIR/pg_ctl" status -D "$home/data" >/dev/null 2>&1
}

prepare_home() {
  local dir="$1"
  local home="$dir"
  # Socket file names are limited to 107 bytes.
  local socket_path="$dir/socket/.s.PGSQL.$LAST_PORT"
  if [[ "$(id -u)" -eq 0 ]]; then
    chown postgres: "$dir"
    chmod 0700 "$dir"
  fi
  if ! server_user_can_write "$dir" || ((${#socket_path} > 107)); then
    home="$(mktemp -d /tmp/bde-pgtest.XXXXXX)"
    if [[ "$(id -u)" -eq 0 ]]; then
      chown postgres: "$home"
    fi
    printf '%s\n' "$home" >"$dir/home"
    touch "$home/$MARKER"
  else
    rm -f "$dir/home"
  fi
  printf '%s\n' "$home"
}

init_cluster() {
  local home="$1"
  if [[ -e "$home/data" && ! -f "$home/$MARKER" ]]; then
    die "$home/data exists but was not made by this script; remove it by hand"
  fi
  touch "$home/$MARKER"
  rm -rf "$home/data" "$home/socket"
  as_server_user mkdir -m 0700 "$home/data" "$home/socket"
  # The bootstrap account logs in over the private socket only (peer); TCP
  # always asks for a password.
  as_server_user "$BINDIR/initdb" -D "$home/data" -U postgres \
    --auth-local=peer --auth-host=scram-sha-256 \
    --encoding=UTF8 --locale=C.UTF-8 >"$home/initdb.log" 2>&1 ||
    { cat "$home/initdb.log" >&2; die "initdb failed"; }
  # A test server: durability is worth nothing here, speed is. A server
  # for benchmarks (PG_DURABLE=1) keeps the defaults: a commit waits for
  # the disk, as on a plant's server.
  local durability="fsync = off
synchronous_commit = off
full_page_writes = off"
  [[ "${PG_DURABLE:-0}" == 1 ]] && durability="# durable: fsync, synchronous_commit and full_page_writes as shipped"
  as_server_user tee -a "$home/data/postgresql.conf" >/dev/null <<EOF

# added by pg-test-server.sh
listen_addresses = '127.0.0.1'
unix_socket_directories = '$home/socket'
unix_socket_permissions = 0700
$durability
max_connections = 100
EOF
}

start_on_free_port() {
  local home="$1" port
  for ((port = FIRST_PORT; port <= LAST_PORT; port++)); do
    port_is_free "$port" || continue
    as_server_user rm -f "$home/server.log"
    if as_server_user "$BINDIR/pg_ctl" start -w -t 60 -D "$home/data" \
      -l "$home/server.log" -o "-p $port" >/dev/null 2>&1; then
      printf '%s\n' "$port"
      return
    fi
    # Lost a race for the port to someone else: try the next one.
    grep -q 'could not bind\|already in use' "$home/server.log" 2>/dev/null && continue
    cat "$home/server.log" >&2 2>/dev/null || true
    die "the server did not start"
  done
  die "no free port in $FIRST_PORT..$LAST_PORT"
}

create_role() {
  local home="$1" port="$2"
  as_server_user "$BINDIR/psql" -X -q -v ON_ERROR_STOP=1 \
    -h "$home/socket" -p "$port" -U postgres -d postgres \
    -c "CREATE ROLE $ROLE LOGIN CREATEDB SUPERUSER PASSWORD '$PASSWORD'" >/dev/null
}

check_tcp_login() {
  local uri="$1" answer
  answer="$("$BINDIR/psql" -X -q -A -t "$uri" -c 'select 1')" ||
    die "cannot log in over TCP with $uri"
  [[ "$answer" == 1 ]] || die "unexpected answer from $uri: $answer"
}

start() {
  local dir="$1" home port uri
  mkdir -p "$dir"
  dir="$(cd "$dir" && pwd)"
  home="$(recorded_home "$dir")"
  if is_running "$home"; then
    if [[ -s "$dir/uri" ]]; then
      cat "$dir/uri"
      return
    fi
    stop "$dir"
    home="$(recorded_home "$dir")"
  fi
  # A left-over cluster in /tmp from an earlier run is not reused.
  if [[ "$home" != "$dir" && -f "$home/$MARKER" ]]; then
    rm -rf "$home"
  fi
  rm -f "$dir/uri"
  home="$(prepare_home "$dir")"
  init_cluster "$home"
  port="$(start_on_free_port "$home")"
  create_role "$home" "$port"
  uri="postgresql://$ROLE:$PASSWORD@127.0.0.1:$port/postgres"
  check_tcp_login "$uri"
  printf '%s\n' "$uri" >"$dir/uri"
  printf '%s\n' "$uri"
}

stop() {
  local dir="$1" home
  [[ -d "$dir" ]] || return 0
  dir="$(cd "$dir" && pwd)"
  home="$(recorded_home "$dir")"
  if is_running "$home"; then
    as_server_user "$BINDIR/pg_ctl" stop -m fast -w -t 60 -D "$home/data" >/dev/null
  fi
  rm -f "$dir/uri"
  if [[ "$home" != "$dir" && -f "$home/$MARKER" ]]; then
    rm -rf "$home"
    rm -f "$dir/home"
  fi
}

# Where the server of DIR lives; fails when none runs there.
running_home() {
  local dir home
  dir="$(cd "$1" && pwd)"
  home="$(recorded_home "$dir")"
  is_running "$home" || die "no server runs in $dir"
  printf '%s\n' "$home"
}

pause() {
  local home
  home="$(running_home "$1")"
  as_server_user "$BINDIR/pg_ctl" stop -m fast -w -t 60 -D "$home/data" >/dev/null
}

# The port of the server of DIR, from its URI.
port_of() {
  sed -n 's|.*@127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$1/uri"
}

resume() {
  local dir home
  dir="$(cd "$1" && pwd)"
  home="$(recorded_home "$dir")"
  [[ -s "$dir/uri" ]] || die "no paused server in $dir"
  is_running "$home" && return 0
  as_server_user "$BINDIR/pg_ctl" start -w -t 60 -D "$home/data" \
    -l "$home/server.log" -o "-p $(port_of "$dir")" >/dev/null
}

crash() {
  local home
  home="$(running_home "$1")"
  as_server_user "$BINDIR/pg_ctl" stop -m immediate -w -t 60 -D "$home/data" >/dev/null
}

promote() {
  local home
  home="$(running_home "$1")"
  as_server_user "$BINDIR/pg_ctl" promote -w -t 60 -D "$home/data" >/dev/null
}

# One statement as the bootstrap account over the private socket of the
# server in HOME on PORT; prints the answer.
admin_sql() {
  local home="$1" port="$2" sql="$3"
  as_server_user "$BINDIR/psql" -X -q -A -t -v ON_ERROR_STOP=1 \
    -h "$home/socket" -p "$port" -U postgres -d postgres -c "$sql"
}

# Waits up to a minute for the answer of a statement to become "t".
wait_for() {
  local home="$1" port="$2" sql="$3" what="$4" try
  for ((try = 0; try < 600; try++)); do
    [[ "$(admin_sql "$home" "$port" "$sql")" == t ]] && return 0
    sleep 0.1
  done
  die "$what"
}

standby() {
  local dir="$1" primary_dir="$2" mode="$3" home primary_home primary_port port uri
  [[ "$mode" == sync || "$mode" == async ]] || usage
  primary_home="$(running_home "$primary_dir")"
  primary_dir="$(cd "$primary_dir" && pwd)"
  primary_port="$(port_of "$primary_dir")"
  mkdir -p "$dir"
  dir="$(cd "$dir" && pwd)"
  stop "$dir"
  home="$(prepare_home "$dir")"
  if [[ -e "$home/data" && ! -f "$home/$MARKER" ]]; then
    die "$home/data exists but was not made by this script; remove it by hand"
  fi
  touch "$home/$MARKER"
  rm -rf "$home/data" "$home/socket"
  as_server_user mkdir -m 0700 "$home/socket"
  as_server_user "$BINDIR/pg_basebackup" -D "$home/data" -R -X stream -c fast \
    -d "host=127.0.0.1 port=$primary_port user=$ROLE password=$PASSWORD" >"$home/basebackup.log" 2>&1 ||
    { cat "$home/basebackup.log" >&2; die "pg_basebackup failed"; }
  # The copy takes the primary's settings: not its socket, and no standby
  # of its own to wait for once it is promoted.
  as_server_user sed -i '/^synchronous_standby_names/d' "$home/data/postgresql.auto.conf"
  as_server_user tee -a "$home/data/postgresql.conf" >/dev/null <<EOF

# added by pg-test-server.sh for the standby
unix_socket_directories = '$home/socket'
EOF
  port="$(start_on_free_port "$home")"
  wait_for "$primary_home" "$primary_port" \
    "select count(*) > 0 from pg_stat_replication where state = 'streaming'" "the standby does not stream"
  admin_sql "$primary_home" "$primary_port" "ALTER SYSTEM SET synchronous_commit = on" >/dev/null
  if [[ "$mode" == sync ]]; then
    admin_sql "$primary_home" "$primary_port" "ALTER SYSTEM SET synchronous_standby_names = '*'" >/dev/null
  else
    admin_sql "$primary_home" "$primary_port" "ALTER SYSTEM RESET synchronous_standby_names" >/dev/null
  fi
  admin_sql "$primary_home" "$primary_port" "select pg_reload_conf()" >/dev/null
  if [[ "$mode" == sync ]]; then
    wait_for "$primary_home" "$primary_port" \
      "select count(*) > 0 from pg_stat_replication where sync_state = 'sync'" "the standby is not synchronous"
  fi
  uri="postgresql://$ROLE:$PASSWORD@127.0.0.1:$port/postgres"
  check_tcp_login "$uri"
  printf '%s\n' "$uri" >"$dir/uri"
  printf '%s\n' "$uri"
}

(($# >= 2)) || usage
if [[ "$(id -u)" -eq 0 ]]; then
  id postgres >/dev/null 2>&1 || die "no postgres account (install postgresql)"
fi
BINDIR="$(find_bindir)"
readonly BINDIR

case "$1:$#" in
  start:2) start "$2" ;;
  stop:2) stop "$2" ;;
  pause:2) pause "$2" ;;
  resume:2) resume "$2" ;;
  crash:2) crash "$2" ;;
  promote:2) promote "$2" ;;
  standby:4) standby "$2" "$3" "$4" ;;
  *) usage ;;
esac
