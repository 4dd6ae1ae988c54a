# make run   builds and shows the programs (a window if there is a display,
#            otherwise headless, with their pictures written to out/)
# make test  builds and runs every test (release, then under the sanitizers),
#            then runs each fuzz target for FUZZ_SECONDS (60)
# make bench builds and runs the benchmarks
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: all deps build run test bench fuzz clean

all: build

deps:
	@sh scripts/deps.sh

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

run: build
	sh scripts/tour.sh

test: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)
	sh scripts/fuzz.sh $(FUZZ_SECONDS)

fuzz: deps
	sh scripts/fuzz.sh $(FUZZ_SECONDS)

bench: build
	for b in build/bench/*_bench; do $$b; done

clean:
	rm -rf build build-debug build-sanitize build-fuzz out
