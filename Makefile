# The same jobs as ./run and ./test, for those who have make:
# make run    builds and shows the programs (a window if one can be opened,
#             otherwise headless, with their pictures written to out/)
# make test   builds and runs every test (release, then under the
#             sanitizers), then runs each fuzz target for FUZZ_SECONDS (60)
# make bench  builds and runs the benchmarks
# make fuzz   the fuzz targets alone
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
export JOBS FUZZ_SECONDS

.PHONY: all build run test bench fuzz samples clean

all: build

build:
	@sh scripts/deps.sh run
	@sh scripts/build.sh release

run:
	@./run

test:
	@./test

fuzz:
	@sh scripts/deps.sh test
	@sh scripts/fuzz.sh $(FUZZ_SECONDS)

bench:
	@sh scripts/deps.sh test
	@sh scripts/bench.sh

clean:
	rm -rf build build-debug build-sanitize build-fuzz out
