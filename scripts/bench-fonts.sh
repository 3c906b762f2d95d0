#!/usr/bin/env bash
# The benchmark's many-fonts fixture: the font files of four Debian packages
# (fonts-noto-core, fonts-noto-cjk, fonts-liberation2, fonts-freefont-ttf; 296 files),
# unpacked into a folder of the build and added to the system's fonts through a private
# fontconfig file, so that nothing is installed on the machine. Downloads about 73 MB
# once; later calls find the folder and do nothing.
# Usage: scripts/bench-fonts.sh FOLDER   (the benchmark passes build/bench-fonts)
set -euo pipefail
folder="$(realpath -m "${1:?usage: bench-fonts.sh FOLDER}")"
if [ -f "$folder/fonts.conf" ]; then exit 0; fi
rm -rf "$folder"
mkdir -p "$folder/debs" "$folder/unpacked"
(cd "$folder/debs" && apt-get download -q fonts-noto-core fonts-noto-cjk fonts-liberation2 fonts-freefont-ttf)
for deb in "$folder"/debs/*.deb; do dpkg-deb -x "$deb" "$folder/unpacked"; done
rm -rf "$folder/debs"
cat > "$folder/fonts.conf.tmp" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$folder/unpacked/usr/share/fonts</dir>
  <cachedir>$folder/cache</cachedir>
</fontconfig>
CONF
FONTCONFIG_FILE="$folder/fonts.conf.tmp" fc-cache "$folder/unpacked/usr/share/fonts"
mv "$folder/fonts.conf.tmp" "$folder/fonts.conf"
echo "bench-fonts: $(find "$folder/unpacked" -type f \( -name '*.ttf' -o -name '*.otf' -o -name '*.ttc' \) | wc -l) font files in $folder"
