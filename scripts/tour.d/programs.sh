# Stops of the tour (sourced by scripts/tour.sh): program, the script typed
# in, and the keys that finish the run headless, with its pictures.

# Tarsel: the whole set with the pick cursor, then a zoom into the valley
# between the two largest bulbs.
stop tarsel "2{Enter}-2.5{Enter}1.25{Enter}-1.25{Enter}mandel{Enter}" \
    "{shot tarsel-set.png}x{Right}{Right}{Right}{Right}{Down}{Down}{Down}{shot tarsel-cursor.png}{Enter}"
stop tarsel "-0.70{Enter}-0.80{Enter}0.16{Enter}0.085{Enter}zoom{Enter}" "{shot tarsel-zoom.png}x{Enter}"

# Brevix: the attractor, drawn until a key; one more key ends it.
stop brevix "" "{poll 3000}x{shot brevix.png}x"

# Morvane: two of the examples, depths 1 to 4 (each Enter draws one level
# deeper; another key goes back to the prompt, N ends).
cp curve_generator/examples/snowflake.lsy curve_generator/examples/dragon.lsy out/
stop morvane "ysnowflake.lsy{Enter}" \
    "{Enter}{shot morvane-snowflake-1.png}{Enter}{shot morvane-snowflake-2.png}{Enter}{shot morvane-snowflake-3.png}{Enter}{shot morvane-snowflake-4.png}xydragon.lsy{Enter}{Enter}{shot morvane-dragon-1.png}{Enter}{shot morvane-dragon-2.png}{Enter}{shot morvane-dragon-3.png}{Enter}{shot morvane-dragon-4.png}xn"
