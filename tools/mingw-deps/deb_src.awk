# Turns the machine's own apt "deb" entries into "deb-src" entries of the
# same archives, in deb822 form. Reads one-line files (sources.list) unless
# deb822=1 is given for *.sources files.
function emit(uris, suites, components, signed) {
  if (uris == "" || suites == "") return
  printf "Types: deb-src\nURIs: %s\nSuites: %s\n", uris, suites
  if (components != "") printf "Components: %s\n", components
  if (signed != "") printf "Signed-By: %s\n", signed
  printf "\n"
}

# deb822: one stanza per blank-line-separated paragraph; continuation lines
# (an inline key) are left out, apt then falls back to its trusted keys. A
# stanza that lists deb-src itself needs no second entry.
function flush_stanza() {
  if (types ~ /(^|[ \t])deb([ \t]|$)/ && types !~ /deb-src/ && tolower(enabled) != "no")
    emit(uris, suites, components, signed)
  types = uris = suites = components = signed = enabled = ""
}
deb822 && /^[ \t]*#/ { next }
deb822 && /^[ \t]*$/ { flush_stanza(); next }
deb822 && /^[ \t]/ { next }
deb822 {
  field = tolower($0); sub(/:.*/, "", field)
  value = $0; sub(/^[^:]*:[ \t]*/, "", value); sub(/[ \t]+$/, "", value)
  if (field == "types") types = value
  else if (field == "uris") uris = value
  else if (field == "suites") suites = value
  else if (field == "components") components = value
  else if (field == "signed-by") signed = value
  else if (field == "enabled") enabled = value
  next
}

# One-line form: deb [options] URI SUITE COMPONENT...
/^[ \t]*deb[ \t]/ {
  line = $0
  sub(/^[ \t]*deb[ \t]+/, "", line)
  sub(/[ \t]*#.*/, "", line)
  signed = ""
  if (line ~ /^\[/) {
    options = line; sub(/\].*/, "", options); sub(/^\[/, "", options)
    sub(/^\[[^]]*\][ \t]*/, "", line)
    count = split(options, items, /[ \t]+/)
    for (i = 1; i <= count; i++)
      if (tolower(items[i]) ~ /^signed-by=/) { signed = items[i]; sub(/^[^=]*=/, "", signed) }
  }
  count = split(line, words, /[ \t]+/)
  components = ""
  for (i = 3; i <= count; i++) components = components (components == "" ? "" : " ") words[i]
  emit(words[1], words[2], components, signed)
}

END { if (deb822) flush_stanza() }
