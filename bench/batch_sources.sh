# Sourced by the batch benchmarks: generated Natural sources and the template file that
# converts them.

# One referable statement every five lines, each referred to by the three lines after it.
generate() {  # lines file
  awk -v n="$1" 'BEGIN {
    split("FIND EMPLOYEES WITH NAME = '\''SMITH'\''|READ CARS BY MAKE|REPEAT|HISTOGRAM EMPLOYEES FOR CITY", kinds, "|")
    statement = "0001"
    for (i = 1; i <= n; i++) {
      number = sprintf("%04d", i)
      m = i % 5
      if (m == 0) { statement = number; line = number "   " kinds[int(i / 5) % 4 + 1] }
      else if (m == 1) line = number "     DISPLAY NAME CITY (" statement ")"
      else if (m == 2) line = number "     ESCAPE BOTTOM (" statement ")"
      else if (m == 3) line = number "     AT END OF DATA (" statement ") /* end */"
      else line = number "* A COMMENT LINE"
      printf "%s\r\n", line
    }
  }' > "$2"
}

# COUNT sources of 200 to 2000 lines as FOLDER/src/p1.nat ..., and FOLDER/t.tpl.
make_batch() {  # folder count
  mkdir -p "$1/src"
  printf 'LABEL(FIND)=F<SEQ4>.\nLABEL(READ)=R<V3><SEQ3>.\nLABEL(REPEAT)=L<SEQ4>.\nLABEL(HISTOGRAM)=H<SEQ4>.\n' > "$1/t.tpl"
  for i in $(seq 1 "$2"); do generate $((200 + (i * 7919) % 1801)) "$1/src/p$i.nat"; done
}
