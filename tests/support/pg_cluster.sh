#!/bin/sh
# A private PostgreSQL cluster on loopback for the tests that need a server.
#   pg_cluster.sh start DIR PORT USER [SQLFILE]   initdb in DIR, start on 127.0.0.1:PORT, run SQLFILE
#   pg_cluster.sh stop DIR
# initdb refuses to run as root, so as root the cluster runs as the postgres user.
set -eu

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ ! -x "$bindir/initdb" ]; then
    echo "pg_cluster.sh: no PostgreSQL server under /usr/lib/postgresql (run scripts/setup.sh)" >&2
    exit 1
fi

as_owner() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$1" in
start)
    dir=$2 port=$3 user=$4 sqlfile=${5:-}
    if [ "$(id -u)" -eq 0 ]; then chown postgres "$dir"; fi
    as_owner "$bindir/initdb" -D "$dir/data" -U "$user" --auth=trust -E UTF8 --locale=C.UTF-8 \
        >"$dir/initdb.log" 2>&1
    as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
        -o "-p $port -c listen_addresses=127.0.0.1 -c unix_socket_directories=$dir" start >/dev/null
    [ -z "$sqlfile" ] || "$bindir/psql" -q -X -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U "$user" -d postgres -f "$sqlfile" >/dev/null
    ;;
stop)
    as_owner "$bindir/pg_ctl" -D "$2/data" -m fast -w stop >/dev/null
    ;;
*)
    echo "usage: pg_cluster.sh start DIR PORT USER [SQLFILE] | stop DIR" >&2
    exit 2
    ;;
esac
