# Thin wrappers over cmake and ctest. `make run` and `make test` install what is
# missing first (apt-get, as root), so they are the whole set-up.
BUILD ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test bench build deps configure clean package

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure
	cmake --build $(BUILD) --parallel $(JOBS)

run: build
	$(BUILD)/bin/vexomar

test: build
	ctest --test-dir $(BUILD) --output-on-failure --parallel $(JOBS)

bench: build
	cmake --build $(BUILD) --target bench_sizing
	$(BUILD)/bin/bench_sizing
	python3 bench/bench_calc_cli.py --calc $(BUILD)/bin/vexomar-calc --rows 1000000

# The Debian package, vexomar_<version>-1_<arch>.deb in the build folder.
package: build
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/vexomar_*.deb

clean:
	rm -rf $(BUILD)
