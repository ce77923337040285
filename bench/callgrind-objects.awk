# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Reads one callgrind output file (one event, Ir) and prints the
# instructions executed in each shared object, its own code only (self
# cost), a line "OBJECT INSTRUCTIONS" each, and last a line "total N".
# Objects are named by their file name without the version after ".so",
# the program itself as "(program)"; `program` is the program's path.
#   awk -v program=PATH -f callgrind-objects.awk callgrind.out
function object_name(path,    name) {
    if (path == program)
        return "(program)"
    name = path
    sub(/.*\//, "", name)
    sub(/\.so\..*/, ".so", name)
    return name
}
# "(id) name" defines an id, "(id)" refers to one defined earlier.
function resolve(text, names,    id) {
    if (text !~ /^\(/)
        return text
    id = text
    sub(/\).*/, "", id)
    sub(/^\(/, "", id)
    if (text ~ /^\([0-9]+\) /) {
        sub(/^\([0-9]+\) /, "", text)
        names[id] = text
    }
    return names[id]
}
BEGIN { after_call = 0 }
/^ob=/ { object = resolve(substr($0, 4), objects); next }
# The object of a called function matters to the call only, but its name
# may be defined here.
/^cob=/ { resolve(substr($0, 5), objects); next }
/^calls=/ { after_call = 1; next }
/^[0-9+*-]/ {
    # The line after "calls=" is the call's inclusive cost, counted in
    # the objects it ran in.
    if (after_call) { after_call = 0; next }
    self[object_name(object)] += $NF
    next
}
/^(totals|summary):/ { total = $2 }
END {
    for (name in self)
        printf "%s %d\n", name, self[name]
    printf "total %d\n", total
}
