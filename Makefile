# Thin wrappers over cmake and ctest. `make run` and `make test` install what is
# missing first (apt-get, as root), so they are the whole set-up.
BUILD ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test test-asan fuzz bench build deps configure clean package

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure
	cmake --build $(BUILD) --parallel $(JOBS)

run: build
	$(BUILD)/bin/vexomar

# Every test, then every test again under the sanitizers (SANITIZERS=0 skips
# the second round).
SANITIZERS ?= 1
test: build
	ctest --test-dir $(BUILD) --output-on-failure --parallel $(JOBS)
ifneq ($(SANITIZERS),0)
	$(MAKE) --no-print-directory test-asan
endif

# The whole suite built and run under AddressSanitizer and
# UndefinedBehaviorSanitizer, in its own build folder.
ASAN_BUILD ?= build-asan
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXOMAR_SANITIZE=ON
	cmake --build $(ASAN_BUILD) --parallel $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure --parallel $(JOBS)

# The two fuzzers (clang's libFuzzer), FUZZ_SECONDS each (default 600),
# their new finds merged into tests/fuzz/corpus.
fuzz: deps
	bash scripts/fuzz.sh

# Every speed and memory figure against its target, as one table.
bench: build
	JOBS=$(JOBS) sh bench/run.sh $(BUILD)

# The Debian package, vexomar_<version>-1_<arch>.deb in the build folder.
package: build
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/vexomar_*.deb

clean:
	rm -rf $(BUILD)
