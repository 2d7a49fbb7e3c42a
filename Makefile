# Morvane: the commands a newcomer uses.
#   make demo   build the command-line tool and hide/reveal a message in a sample bitmap
#   make test   build everything (native and 32-bit Windows) and run every test
#   make run    open Morvane.exe under Wine on your display
#   make dist   write the downloads into dist/: the Windows zip and MSI, the .deb of morvane-cli
#   make bench  run the benchmarks and rewrite bench/RESULTS.md
#   make fuzz   run every fuzz target for FUZZ_SECONDS each
# Every target installs the Debian packages it needs first (scripts/install-deps.sh):
# the Linux targets only the native set, the Windows ones (test, run) Wine and
# mingw-w64 as well.

BUILD      ?= build
WINBUILD   ?= build-win
ASANBUILD  ?= build-asan
FUZZBUILD  ?= build-fuzz
BENCHBUILD ?= build-bench
DISTBUILD  ?= build-dist
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 600
export FUZZ_SECONDS

.PHONY: all deps deps-windows deps-dist native windows demo test test-native test-asan test-fuzz test-windows test-dist dist run bench fuzz clean

all: native windows

deps:
	@scripts/check-deps.sh native || scripts/install-deps.sh native

deps-windows:
	@scripts/check-deps.sh windows || scripts/install-deps.sh windows

deps-dist:
	@scripts/check-deps.sh dist || scripts/install-deps.sh dist

native: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

windows: deps-windows
	cmake -S . -B $(WINBUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WINBUILD) -j $(JOBS)

demo: native
	scripts/demo.sh $(BUILD)

test: deps-dist test-native test-asan test-fuzz test-windows test-dist
	@echo "make test: all suites passed"

test-native: native
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: deps
	scripts/test-sanitizers.sh $(ASANBUILD)

test-fuzz: deps
	scripts/fuzz.sh $(FUZZBUILD) smoke

# The Linux build too: PNG files travel between libpng and WIC, and sealed
# pictures between the two morvane-clis.
test-windows: windows native
	MORVANE_NATIVE_BUILD=$(BUILD) scripts/wine-test.sh $(WINBUILD)

# The downloads, and their tests (the zip's and the .deb's contents, lintian,
# the MSI installed and removed again under Wine).
dist: deps-dist windows
	scripts/make-dist.sh $(WINBUILD) $(DISTBUILD) dist

test-dist: dist
	scripts/test-dist.sh $(WINBUILD) dist

run: windows
	scripts/wine-run.sh $(WINBUILD)

bench: deps deps-windows
	scripts/bench.sh $(BENCHBUILD)

fuzz: deps
	scripts/fuzz.sh $(FUZZBUILD) long

clean:
	rm -rf $(BUILD) $(WINBUILD) $(ASANBUILD) $(FUZZBUILD) $(BENCHBUILD) $(DISTBUILD) dist
