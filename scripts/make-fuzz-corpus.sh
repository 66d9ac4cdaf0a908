#!/usr/bin/env bash
# Makes the seed corpus of every fuzz target: build/fuzz/corpus/<target>/ (or the folder given),
# from the hand-written text seeds in fuzz/seeds/, the test fixtures and the assets, and small
# pictures, sounds and preference stores written here. Nothing in it is a binary of unknown
# origin: every file can be made again from this script. Existing files (what fuzzing found) are
# kept. Fails when a fuzz target has no seeds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/fuzz/corpus}"
mkdir -p "$out"

seed() {  # seed TARGET NAME TEXT
  mkdir -p "$out/$1"
  printf '%s' "$3" >"$out/$1/$2"
}
copy() {  # copy TARGET FILE...
  local target="$1"
  shift
  mkdir -p "$out/$target"
  cp "$@" "$out/$target/"
}
# The animation target's first byte picks the reader: 0 controller, 1 clip, 2 skeleton.
prefixed() {  # prefixed SELECTOR FILE
  mkdir -p "$out/animation_assets"
  { printf "\\x0$1"; cat "$2"; } >"$out/animation_assets/$1-$(basename "$2")"
}

# Hand-written text seeds.
for folder in "$root"/fuzz/seeds/*/; do copy "$(basename "$folder")" "$folder"*; done

# Scenes and templates: the fixtures, the real assets, and a template name longer than a file
# name may be (the look-up must fail with one error, not end the process).
copy scene_file "$root"/tests/fixtures/scenes/scenes/*.scene.json \
  "$root"/tests/fixtures/scenes/Resources/toys/*.prefab.json "$root"/assets/Resources/*.prefab.json
long="$(printf 'n%.0s' $(seq 300))"
seed scene_file long-template.scene.json \
  "{\"objects\": [{\"name\": \"Long\", \"template\": \"$long\"}, {\"name\": \"Deep\", \"template\": \"toys/$long/ball\"}]}"

# The game's own text tables.
copy text_table_json "$root"/assets/Resources/LanguageText/Text*.json

anim="$root/tests/fixtures/anim/Resources"
for f in "$anim"/Animators/*.controller.json "$anim"/Animators/*/*.controller.json \
  "$root"/tests/fixtures/demo/Resources/Animators/*/*.controller.json; do prefixed 0 "$f"; done
for f in "$anim"/Animators/*/*.anim.json; do prefixed 1 "$f"; done
for f in "$anim"/Skeletons/*.skeleton.json; do prefixed 2 "$f"; done

for name in desktop android ios Android IOS; do seed application_input "$name" "$name"; done
seed application_input web 'https://example.org/store?id=1#top'
seed application_input mixed-case 'Https://user:pass@example.org/a'
seed application_input mail 'mailto:hi@example.org?subject=night'
seed application_input refused 'javascript:alert(1)'

for colour in '#fff' '#fff8' '#1a2b3c' '#1A2B3CDD' 'red' '#12345'; do
  seed html_color "colour-${#colour}-$(printf '%s' "$colour" | od -An -tx1 | tr -d ' \n')" "$colour"
done

seed typed_text digits '-12345'
seed typed_text email 'night.light@example.org'
seed typed_text scripts 'Gute Nacht, 晚安, おやすみ, спокойной ночи, ليلة سعيدة 🌙'

# Rich text: six style bytes (size, alignment and style, flags, best-fit sizes, box), then text.
rich() { mkdir -p "$out/rich_text" && { printf "$2"; printf '%s' "$3"; } >"$out/rich_text/$1"; }
rich plain '\x17\x04\x04\x0a\x40\x20' 'Good night, little moon'
rich tags '\x17\x04\x05\x0a\x40\x20' '<b>Good</b> <color=#ffcc00ff>night</color> <size=30>moon</size>'
rich nested '\x1f\x00\x17\x1e\x20\x10' '<b><color=red>a <b>b</color></b> c'
rich scripts '\x12\x13\x0d\x0a\x60\x30' '晚安 おやすみ ليلة سعيدة שלום Ночь'
rich best-fit '\x3f\x08\x06\x50\x08\x08' 'A caption far too long for its little box, shrunk to fit'

seed video_sidecar zero '{"duration": 0}'
seed notification_records none '{"notifications":[]}'
seed notification_records reminder-damaged '{"Items": [{"title": 3}]'
seed remote_values empty '{}'

# Pictures, sounds and preference stores, written byte by byte.
python3 - "$out" <<'PY'
import math, os, sqlite3, struct, sys, wave, zlib

out = sys.argv[1]
def path(target, name):
    os.makedirs(os.path.join(out, target), exist_ok=True)
    return os.path.join(out, target, name)

def png(name, width, height, colour_type, rows, palette=None, depth=8):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\x00" + row for row in rows)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0))
    if palette:
        data += chunk(b"PLTE", palette)
    data += chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    open(path("image_decode", name), "wb").write(data)

png("rgba-4x4.png", 4, 4, 6,
    [b"".join(bytes([x * 60, y * 60, 200, 255 - x * 40]) for x in range(4)) for y in range(4)])
png("gray-3x2.png", 3, 2, 0, [bytes([0, 128, 255]), bytes([255, 128, 0])])
png("rgb-2x2.png", 2, 2, 2, [bytes([255, 0, 0, 0, 255, 0]), bytes([0, 0, 255, 255, 255, 255])])
png("palette-2x2.png", 2, 2, 3, [bytes([0, 1]), bytes([1, 0])], palette=bytes([20, 30, 80, 250, 230, 150]))
png("rgba16-1x1.png", 1, 1, 6, [bytes([255, 255, 0, 0, 128, 0, 255, 255])], depth=16)

def bmp(name, width, height, pixel):
    row = bytes(pixel) * width
    row += b"\x00" * ((4 - len(row) % 4) % 4)
    pixels = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    open(path("image_decode", name), "wb").write(header + info + pixels)

bmp("night-3x2.bmp", 3, 2, (80, 30, 20))

def jpeg(name, width, height, block_value):
    """Baseline JPEG, three components at 4:4:4, every 8x8 block one flat colour: only DC
    coefficients, so one Huffman table of twelve DC categories and an AC table of EOB alone."""
    bits, length = 0, 0
    data = bytearray()
    def put(value, count):
        nonlocal bits, length
        for i in range(count - 1, -1, -1):
            bits = (bits << 1) | ((value >> i) & 1)
            length += 1
            if length == 8:
                data.append(bits)
                if bits == 0xFF:
                    data.append(0)
                bits, length = 0, 0
    previous = [0, 0, 0]
    for by in range(height // 8):
        for bx in range(width // 8):
            for c in range(3):
                dc = 8 * (block_value(bx, by, c) - 128)
                diff, previous[c] = dc - previous[c], dc
                size = abs(diff).bit_length()
                put(size, 4)  # DC category: codes 0000..1011
                if size:
                    put(diff if diff > 0 else diff + (1 << size) - 1, size)
                put(0, 1)  # end of block
    while length:
        put(1, 1)
    def segment(marker, body):
        return b"\xff" + bytes([marker]) + struct.pack(">H", len(body) + 2) + body
    counts = lambda n, at: bytes(n if i == at else 0 for i in range(1, 17))
    parts = [b"\xff\xd8",
             segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"),
             segment(0xDB, b"\x00" + b"\x01" * 64),
             segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) + b"\x01\x11\x00\x02\x11\x00\x03\x11\x00"),
             segment(0xC4, b"\x00" + counts(12, 4) + bytes(range(12)) + b"\x10" + counts(1, 1) + b"\x00"),
             segment(0xDA, b"\x03\x01\x00\x02\x00\x03\x00\x00\x3f\x00"),
             bytes(data), b"\xff\xd9"]
    open(path("image_decode", name), "wb").write(b"".join(parts))

jpeg("checker-16x16.jpg", 16, 16, lambda x, y, c: (40 if (x + y) % 2 else 220) if c == 0 else 128 + 30 * (c - 1))
jpeg("sky-8x8.jpg", 8, 8, lambda x, y, c: [60, 170, 110][c])

def wav(name, rate, channels, width, seconds):
    with wave.open(path("audio_clip", name), "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(width)
        w.setframerate(rate)
        frames = bytearray()
        for i in range(int(rate * seconds)):
            s = 0.25 * math.sin(2 * math.pi * 440 * i / rate)
            for _ in range(channels):
                frames += (struct.pack("<h", int(s * 32767)) if width == 2 else bytes([int(128 + s * 127)]))
        w.writeframes(bytes(frames))

wav("tone-mono16.wav", 8000, 1, 2, 0.05)
wav("tone-stereo8.wav", 11025, 2, 1, 0.02)
wav("empty.wav", 22050, 1, 2, 0)

def store(name, rows, application_id=0x4E4C7066, version=1):
    file = path("prefs_store", name)
    if os.path.exists(file):
        os.remove(file)
    db = sqlite3.connect(file)
    db.executescript("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL "
                     "CHECK (type BETWEEN 0 AND 2), value ANY) STRICT, WITHOUT ROWID;"
                     f"PRAGMA application_id = {application_id}; PRAGMA user_version = {version};")
    db.executemany("INSERT INTO prefs VALUES (?, ?, ?)", rows)
    db.commit()
    db.close()

store("values.sqlite", [("UID", 0, 7), ("CurrentLanguage", 2, "English"), ("volume", 1, 0.5)])
store("empty.sqlite", [])
store("odd-rows.sqlite", [("UID", 0, "seven"), ("big", 0, 1 << 40), ("huge", 1, 1e300)])
store("foreign.sqlite", [("UID", 0, 1)], application_id=0, version=0)
store("newer.sqlite", [("UID", 0, 1)], version=9)
open(path("prefs_store", "not-sqlite"), "wb").write(b"SQLite format 3\x00 but not really")
PY

# Store pages: an Android app page with every marker (and one without the icon size), and
# developer pages whose app link sits in the searched part (the target pads the windows).
page='<html><img src="https://img.example.com/logo=w48"><img src="https://img.example.com/icon=w240-h240"><h1 itemprop="name"><span>Night &#38; Day</span></h1><a href="/store/apps/dev?id=5550001">Maker</a><div data-screenshot-item-index="0"><img srcset="https://img.example.com/shot1.png 2x"></div><meta itemprop="description" content="A calm game."><div>Current Version</div><span>10.2.1</span></html>'
seed store_app_page full.html "$page"
seed store_app_page no-icon.html "${page//=w240/=w48}"
seed store_app_page cyrillic.html "${page//A calm game./ддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддд}"
mkdir -p "$out/store_developer_page"
printf '\x00<a href="/store/apps/details?id=com.maker.best">' >"$out/store_developer_page/android.html"
printf '\x01<a href="/us/app/best/id1">&quot;targetId&quot;:&quot;998877&quot;' >"$out/store_developer_page/ios.html"

# Long OGG Vorbis clips, which play from their compressed bytes (sox writes them).
mkdir -p "$out/audio_stream"
sox -q -n -r 48000 -c 2 "$out/audio_stream/stereo-3s.ogg" synth 3 sine 330 sine 550 vol 0.3
sox -q -n -r 44100 -c 1 "$out/audio_stream/mono-4s.ogg" synth 4 sine 440 vol 0.3

missing=0
for source in "$root"/fuzz/*_fuzz.cpp; do
  target="$(basename "$source" .cpp)"
  target="${target%_fuzz}"
  if [ -z "$(ls -A "$out/$target" 2>/dev/null)" ]; then
    echo "make-fuzz-corpus: no seeds for $target" >&2
    missing=1
  fi
done
[ "$missing" = 0 ] && echo "Seed corpus in $out"
exit "$missing"
