# Reads a merge board off a picture of it, as a player looks at it: its pixels come in as "X Y R G B" lines of the
# board scaled to 24 pixels a cell (cols x rows cells). For each cell it prints "cell INDEX KIND MARK", INDEX in
# reading order, KIND one of
#   sealed  a tile still closed (a crate), one in the dark of the lesson's shade or one under its text;
#   grey    an item shown greyed on a light hatched tile: it cannot move, but an item of its kind dropped on it
#           merges with it and sets it free;
#   free    an item that can be moved;
#   empty   a free tile with nothing on it;
# and MARK the marks it shows, joined by "+" ("-" for none): "picked" (its yellow frame: a tap on it is its second),
# "ticked" (the green tick of an item an order holds), "power" (the energy mark of a source that can drop). Then
# "pair FROM TO" for every two cells that show one item, FROM free and TO free or grey: greyed ones first, as they
# open the board, then the closest look-alikes, and items an order holds last, only where it holds more than two.
#
# Items are told apart by a picture of each cell's middle in 8 x 8 blocks. A block is the item's where it differs
# from the tile around it; two cells show one item when their items cover the same blocks in the same hues (the
# share of red and of green in each block, which a greyed item, drawn darker, keeps), so items of one chain, which
# differ by rank in shape, tell apart, and so do a cookie and a croissant of one brown.
function abs(v) { return v < 0 ? -v : v }
function luma(r, g, b) { return (r + g + b) / 3 }
{
    c = int($1 / 24); r = int($2 / 24); i = $1 % 24; j = $2 % 24; k = r * cols + c
    if ((i == 3 || i == 20) && (j == 3 || j == 20) && !(i == 20 && j == 20)) {
        # Three corners inside the tile (the fourth holds the marks), each a vote for what the tile is: the free
        # tiles' blue, a greyed item's light hatching, the dark of a closed tile or the shade, or something else
        # (a picked item's frame, a source's shine, an order's green).
        l = luma($3, $4, $5)
        v = l < 105 ? "dark" : (l <= 160 && $5 > $3 + 40) ? "blue" : (l > 160 && $5 > $3 + 30) ? "light" : "other"
        votes[k, v]++; vr[k, v] += $3; vg[k, v] += $4; vb[k, v] += $5
        if ($4 > $3 + 30 && $4 > $5 + 30) votes[k, "green"]++
    }
    # The middle of each edge, where a picked item's yellow frame runs.
    if (((i == 12 && (j == 1 || j == 22)) || (j == 12 && (i == 1 || i == 22))) && $3 > 190 && $4 > 150 && $5 < 140)
        yellow[k]++
    if (i >= 19 && i <= 21 && j >= 19 && j <= 21) {
        if ($4 > $3 + 50 && $4 > $5 + 50) green[k]++
        if ($3 > 200 && $4 > 80 && $4 < 190 && $5 < 90) orange[k]++
    }
    if (i >= 4 && i <= 19 && j >= 4 && j <= 19) {
        p = int((j - 4) / 2) * 8 + int((i - 4) / 2)
        R[k, p] += $3 / 4; G[k, p] += $4 / 4; B[k, p] += $5 / 4
    }
}
END {
    cells = cols * rows
    # The free tiles' own blue, for the tiles whose corners show a frame or a colour of their own.
    for (k = 0; k < cells; k++) {
        bluish[k] = votes[k, "blue"] >= 2
        if (yellow[k] >= 2) kind[k] = "free"
        else if (votes[k, "dark"] >= 2) kind[k] = "sealed"
        else if (votes[k, "light"] >= 2) kind[k] = "grey"
        else if (votes[k, "blue"] >= 2 || votes[k, "green"] >= 2) kind[k] = "free"
        else kind[k] = "sealed"  # under something else: the lesson's text, a popup
        v = bluish[k] ? "blue" : "light"
        if (votes[k, v]) { cr[k] = vr[k, v] / votes[k, v]; cg[k] = vg[k, v] / votes[k, v]; cb[k] = vb[k, v] / votes[k, v] }
        if (bluish[k]) { fr += cr[k]; fg += cg[k]; fb += cb[k]; nf++ }
    }
    if (nf) { fr /= nf; fg /= nf; fb /= nf } else { fr = 93; fg = 111; fb = 178 }
    for (k = 0; k < cells; k++) {
        if (kind[k] == "sealed") continue
        br = cr[k]; bg = cg[k]; bb = cb[k]
        if (kind[k] == "free" && !bluish[k] || kind[k] == "grey" && !votes[k, "light"]) { br = fr; bg = fg; bb = fb }
        far = 0
        for (p = 0; p < 64; p++) {
            M[k, p] = abs(R[k, p] - br) + abs(G[k, p] - bg) + abs(B[k, p] - bb) > 45
            far += M[k, p]
            s = R[k, p] + G[k, p] + B[k, p] + 1
            X[k, p] = R[k, p] / s; Y[k, p] = G[k, p] / s
        }
        if (kind[k] == "free" && far < 3) kind[k] = "empty"
    }
    for (k = 0; k < cells; k++) {
        mark = ""
        if (yellow[k] >= 2) mark = mark "+picked"
        if (kind[k] != "sealed" && kind[k] != "empty") {
            if (green[k] >= 3) mark = mark "+ticked"
            else if (orange[k] >= 2) mark = mark "+power"
        }
        marks[k] = mark
        printf "cell %d %s %s\n", k, kind[k], mark == "" ? "-" : substr(mark, 2)
    }
    for (a = 0; a < cells; a++) {
        if (kind[a] != "free" && kind[a] != "grey") continue
        for (b = a + 1; b < cells; b++) {
            if (kind[b] != "free" && kind[b] != "grey") continue
            d = 0; m = 0
            for (p = 0; p < 64; p++) {
                if (!M[a, p] && !M[b, p]) continue
                m++
                if (M[a, p] != M[b, p]) d += 0.3
                else d += abs(X[a, p] - X[b, p]) + abs(Y[a, p] - Y[b, p])
            }
            D[a, b] = D[b, a] = m ? 1000 * d / m : 1000
            if (D[a, b] < 60 && marks[a] ~ /ticked/ && marks[b] ~ /ticked/) { alike[a]++; alike[b]++ }
        }
    }
    # An order ticks every item of a kind it asks for, and asks for two of one kind at most: of three or more ticked
    # alike, two are kept and the others merge.
    n = 0
    for (a = 0; a < cells; a++) {
        if (kind[a] != "free") continue
        for (b = 0; b < cells; b++) {
            if (b == a || (kind[b] != "free" && kind[b] != "grey") || D[a, b] >= 60) continue
            ticked = (marks[a] ~ /ticked/) + (marks[b] ~ /ticked/)
            if (ticked == 1 || (ticked == 2 && alike[a] < 2)) continue
            order[n] = (ticked ? 2000 : kind[b] == "grey" ? 0 : 1000) + D[a, b]; what[n] = a " " b; n++
        }
    }
    # The pairs in order: a few dozen at most, so a plain selection sort does.
    for (x = 0; x < n; x++) {
        best = x
        for (y = x + 1; y < n; y++) if (order[y] < order[best]) best = y
        t = order[x]; order[x] = order[best]; order[best] = t
        t = what[x]; what[x] = what[best]; what[best] = t
        print "pair " what[x]
    }
}
