#!/usr/bin/env bash
# Writes the seed corpora of the text-table and cache-name fuzz targets into fuzz/corpus/.
# Safe to run again: each run rewrites the same files.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
corpus="$here/corpus"
tables="$here/../assets/Resources/LanguageText"

mkdir -p "$corpus"/{text_table_json,text_table_xml,text_table_csv,cached_text_name}

# JSON
printf '%s' '{"data":[{"key":"quit_dialogue","text":"Leave the game?"},{"key":"a","text":"A"}]}' \
  >"$corpus/text_table_json/small.json"
printf '%s' '{"data":[]}' >"$corpus/text_table_json/empty.json"
printf '%s' '{"data":[{"key":"k","text":"\u0416\"x\"","extra":[1,{"n":null}]}],"other":true}' \
  >"$corpus/text_table_json/escapes.json"
for f in "$tables"/Text*.json; do
  [ -e "$f" ] && cp "$f" "$corpus/text_table_json/$(basename "$f")"
done

# XML
printf '%s' '<?xml version="1.0" encoding="utf-8"?><LocalizationText><data><String key="hello" text="Hello"/><String key="hello" text="again"/></data></LocalizationText>' \
  >"$corpus/text_table_xml/duplicate.xml"
printf '%s' '<LocalizationText><data><String key="a"><text>Good &amp; night</text></String></data></LocalizationText>' \
  >"$corpus/text_table_xml/element_text.xml"
printf '%s' '<LocalizationText/>' >"$corpus/text_table_xml/no_data.xml"

# Spreadsheet
printf 'Keys,English,Russian\r\nhello,"Hello, friend",Privet\n,skipped,x\rcount,007,7\n\r' \
  >"$corpus/text_table_csv/mixed_breaks.csv"
printf 'Keys,English\nq,"a ""quoted"" word, and \\\\ backslash"\nn,1.5e3\n' \
  >"$corpus/text_table_csv/quotes.csv"
printf 'Keys,Russian\nonly,other\n' >"$corpus/text_table_csv/no_column.csv"

# Cache names: the first byte is the length of the address, the rest is address then version.
seed() {  # name address version
  local address="$2" version="$3"
  { printf "\\$(printf '%03o' "${#address}")"; printf '%s%s' "$address" "$version"; } \
    >"$corpus/cached_text_name/$1"
}
seed plain 'https://texts.nightlight.example.com/LanguageText/Textenglish' '1.0.0'
seed query 'https://h.example.com/a/Textrussian?v=2#top' '1.3'
seed dots 'https://h.example.com/a/..%2F..%2Fetc/..' '../..'
seed slashes 'https://h.example.com/a/b/' '1/2\3'
seed host_only 'https://h.example.com' ''
echo "seeds written to $corpus"
