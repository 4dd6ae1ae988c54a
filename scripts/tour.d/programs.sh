# Stops of the tour (sourced by scripts/tour.sh): program, the script typed
# in, the keys that finish the run headless with its pictures, and what to
# press in a window.

# Tarsel: the whole set with the pick cursor, then a zoom into the valley
# between the two largest bulbs. The regions are 4:3, as the screen is.
stop tarsel "1.5{Enter}-2.5{Enter}1.5{Enter}-1.5{Enter}mandel{Enter}" \
    "{shot tarsel-set.png}x{Right}{Right}{Right}{Right}{Down}{Down}{Down}{shot tarsel-cursor.png}{Enter}" \
    "wait for the picture, press a key for the arrow, move it with the arrow keys, Enter ends"
stop tarsel "-0.70{Enter}-0.80{Enter}0.16{Enter}0.085{Enter}zoom{Enter}" "{shot tarsel-zoom.png}x{Enter}" \
    "a zoom: wait for the picture, press a key, then Enter"

# Brevix: the attractor, drawn until a key; one more key ends it.
stop brevix "" "{poll 3000}x{shot brevix.png}x" "watch it fill in; press a key to stop, another to end"

# Morvane: two of the examples, depths 1 to 4 (each Enter draws one level
# deeper; another key goes back to the prompt, N ends).
cp curve_generator/examples/snowflake.lsy curve_generator/examples/dragon.lsy out/
stop morvane "ysnowflake.lsy{Enter}" \
    "{Enter}{shot morvane-snowflake-1.png}{Enter}{shot morvane-snowflake-2.png}{Enter}{shot morvane-snowflake-3.png}{Enter}{shot morvane-snowflake-4.png}xydragon.lsy{Enter}{Enter}{shot morvane-dragon-1.png}{Enter}{shot morvane-dragon-2.png}{Enter}{shot morvane-dragon-3.png}{Enter}{shot morvane-dragon-4.png}xn" \
    "edit the values if you like (arrows, typing), Enter draws; each Enter one level deeper, another key back to the prompt, N ends"

# ftview: a sample screen image file, made by the project's own code.
cp samples/dragon.pcx out/
stop ftview "" "{shot ftview.png}2{Right}{Right}{Down}{shot ftview-cursor.png}{Enter}q" \
    "1 2 3 pick with the cross (arrows, Enter), s saves out/screen00.pcx, q ends" dragon.pcx
