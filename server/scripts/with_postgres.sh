#!/usr/bin/env bash
# with_postgres.sh COMMAND [ARGS...]: starts a throwaway PostgreSQL cluster on loopback, owned by an unprivileged
# user, with its data in a temporary folder; runs COMMAND with TWINSPOT_POSTGRES set to its connection string; stops
# the cluster and removes the folder. Fails (never skips) when PostgreSQL cannot start. The cluster skips fsync (tests
# need no durability across a power loss) unless TWINSPOT_PG_DURABLE=1 (benchmarks measure durable commits).
set -euo pipefail
# The newest installed major version, unless TWINSPOT_PG_BIN names one.
pgbin=${TWINSPOT_PG_BIN:-$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)}
if [ -z "$pgbin" ] || [ ! -x "$pgbin/initdb" ]; then
    echo "PostgreSQL is not installed (no initdb under /usr/lib/postgresql): install the Debian package postgresql" >&2
    exit 1
fi
work=$(mktemp -d /tmp/twinspot-pg-XXXXXX)
chmod 755 "$work"
mkdir "$work/data" "$work/socket" "$work/log"
as_owner=()
owner=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
    # PostgreSQL refuses to run as root.
    owner=nobody
    chown "$owner" "$work/data" "$work/socket" "$work/log"
    as_owner=(runuser -u "$owner" --)
fi
stop() {
    "${as_owner[@]}" "$pgbin/pg_ctl" -D "$work/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap stop EXIT

"${as_owner[@]}" "$pgbin/initdb" -D "$work/data" --auth=trust --username="$owner" --no-sync >"$work/log/initdb.log" 2>&1 || {
    cat "$work/log/initdb.log" >&2; exit 1; }
fsync=off
if [ "${TWINSPOT_PG_DURABLE:-0}" = 1 ]; then
    # Durable commits; the log is checkpointed at 512 MB so that a large seeding does not fill a small disk.
    fsync="on -c max_wal_size=512MB"
fi
started=""
for attempt in 1 2 3 4 5; do
    port=$((20000 + RANDOM % 30000))
    if "${as_owner[@]}" "$pgbin/pg_ctl" -D "$work/data" -w -t 30 -l "$work/log/server.log" \
        -o "-p $port -k $work/socket -c listen_addresses=127.0.0.1 -c fsync=$fsync -c max_connections=100" start \
        >/dev/null 2>&1; then
        started=yes
        break
    fi
done
if [ -z "$started" ]; then
    echo "PostgreSQL did not start:" >&2
    cat "$work/log/server.log" >&2 || true
    exit 1
fi
"${as_owner[@]}" "$pgbin/createdb" -h 127.0.0.1 -p "$port" -U "$owner" twinspot

TWINSPOT_POSTGRES="host=127.0.0.1 port=$port user=$owner dbname=twinspot" "$@"
