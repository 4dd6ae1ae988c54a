# Stops of the tour, one line per picture: program, key script, shot file.
# (Sourced by scripts/tour.sh.)
run hostprobe "mq" "model-demo.png"
