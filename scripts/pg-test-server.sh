#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests, on a Unix socket in its own folder.
#   scripts/pg-test-server.sh start DIR   initialise DIR and start the server there
#   scripts/pg-test-server.sh stop DIR    stop it and remove DIR
#   scripts/pg-test-server.sh run CMD...  run CMD with a server started for it
# The connect path is postgresql:///postgres?host=DIR&user=payslip (PAYSLIP_TEST_PG).
# The server refuses to run as root: as root it runs as the user "nobody".
set -euo pipefail

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [[ -z $bindir || ! -x $bindir/pg_ctl ]]; then
  echo "pg-test-server: PostgreSQL server programs not found (install postgresql)" >&2
  exit 1
fi

as_server() {
  if [[ $(id -u) == 0 ]]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

start() {
  local dir=$1
  stop "$dir" 2>/dev/null || true
  mkdir -p "$dir"
  chmod 755 "$dir"
  if [[ $(id -u) == 0 ]]; then chown nobody "$dir"; fi
  as_server "$bindir/initdb" -D "$dir/data" -A trust -U payslip -E UTF8 --locale=C --no-sync \
    >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
  as_server "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-k $dir -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" \
    start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
  echo "postgresql:///postgres?host=$dir&user=payslip"
}

stop() {
  local dir=$1
  if [[ -f $dir/data/postmaster.pid ]]; then
    as_server "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
  fi
  rm -rf "$dir"
}

case ${1:-} in
  start) start "$2" ;;
  stop) stop "$2" ;;
  run)
    shift
    dir=$(mktemp -d /tmp/payslip-pg.XXXXXX)
    trap 'stop "$dir"' EXIT
    PAYSLIP_TEST_PG=$(start "$dir")
    export PAYSLIP_TEST_PG
    "$@"
    ;;
  *)
    echo "usage: $0 start DIR | stop DIR | run COMMAND..." >&2
    exit 2
    ;;
esac
