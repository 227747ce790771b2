#!/bin/sh
# Installs everything the build, the tests and the benchmarks need, from Debian packages.
# Safe to run again: apt-get skips what is already installed.
set -eu

PACKAGES="
  build-essential cmake ninja-build pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang clang-format libclang-rt-14-dev
  unixodbc unixodbc-dev libsqliteodbc odbc-postgresql sqlite3 libsqlite3-dev postgresql postgresql-client
  libpq-dev libpq5
  firebird3.0-server-core firebird-dev libfbclient2 firebird3.0-utils
  mariadb-server mariadb-client libmariadb-dev
  qt6-base-dev qt6-svg-dev fonts-liberation ccache
  xvfb xdotool imagemagick x11-utils dbus libglib2.0-bin python3-dbus
  pxlib-dev tdsodbc freetds-dev poppler-utils
"

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi

missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    $SUDO apt-get update
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
