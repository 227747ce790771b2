#!/usr/bin/env bash
# Installs the build into a fresh prefix and starts the installed program on a model there: it
# must find its start file, definitions and guide in the prefix alone.
#
#   installed.sh BUILD_DIR MODEL ICON_DIR OUT_DIR
set -euo pipefail
build=$1
model=$2
icons=$3
out=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/veltrix bin/veltrix-cli share/veltrix/trivane.dfa share/veltrix/Start.ini \
    share/veltrix/guide/index.html share/applications/veltrix.desktop \
    share/mime/packages/veltrix-model.xml share/icons/hicolor/scalable/apps/veltrix.svg; do
    [[ -f $prefix/$file ]] || { echo "installed: $file is missing from the prefix" >&2; exit 1; }
done
XDG_CONFIG_HOME=$prefix/config "$prefix/bin/veltrix-cli" typesets list | grep -q PostgreSQL ||
    { echo "installed: veltrix-cli does not find the definitions in the prefix" >&2; exit 1; }
bash "$(dirname "$0")/walkthrough.sh" "$prefix/bin/veltrix" "$model" "$icons" "$out" --open-only
