#!/bin/sh
# PackageTest.sh BUILD_DIR LINTIAN CPACK: makes the Debian package into a temporary folder, runs
# lintian on it and checks what a Debian user expects of it.
build=$1 lintian=$2 cpack=$3
d=$(mktemp -d) || exit 1
trap 'rm -rf "$d"' EXIT
"$cpack" -G DEB -B "$d" --config "$build/CPackConfig.cmake" >"$d/cpack.log" 2>&1 || { cat "$d/cpack.log"; exit 1; }
deb=$(ls "$d"/*.deb)
fail=0
"$lintian" --fail-on error,warning "$deb" || fail=1
# zsh's compinit finds completions there on Debian.
dpkg-deb -c "$deb" | grep -q ' \./usr/share/zsh/vendor-completions/_palmora$' ||
  { echo "the zsh completion is not in /usr/share/zsh/vendor-completions"; fail=1; }
# A unit already plugged in gets the rule at once.
dpkg-deb -I "$deb" postinst | grep -q 'udevadm trigger' || { echo "no postinst that triggers udev"; fail=1; }
dpkg-deb -f "$deb" Suggests | grep -q usbutils || { echo "usbutils is not suggested"; fail=1; }
exit $fail
