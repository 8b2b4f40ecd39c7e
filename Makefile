# The two commands of the README:
#   make run    builds Sizorama and starts it
#   make test   builds Sizorama and runs its tests
# `make test SANITIZE=1` runs the same tests in an AddressSanitizer + UndefinedBehaviorSanitizer
# build; WERROR=1 treats compiler warnings as errors (CI).
#
# Installing, in a build of the programs alone (no tests, no benchmarks) kept in build-release:
#   make install [PREFIX=/usr/local] [DESTDIR=]   installs the programs and their data
#   make package                                   makes sizorama_VERSION_ARCH.deb here

JOBS     ?= $(shell nproc)
SANITIZE ?= 0
WERROR   ?= 0
PREFIX   ?= /usr/local
RELEASE_DIR ?= build-release

ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-sanitize
CMAKE_ARGS = -DCMAKE_BUILD_TYPE=Debug -DSIZORAMA_SANITIZE=ON
else
BUILD_DIR ?= build
CMAKE_ARGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIZORAMA_ASSERTIONS=ON
endif
# The programs alone: GoogleTest and Google Benchmark are not even looked for.
RELEASE_ARGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DSIZORAMA_BENCHMARKS=OFF \
               -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
               -DCMAKE_INSTALL_PREFIX=$(PREFIX)
ifeq ($(WERROR),1)
CMAKE_ARGS += -DSIZORAMA_WERROR=ON
RELEASE_ARGS += -DSIZORAMA_WERROR=ON
endif

.PHONY: deps configure build run test bench release install package clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target sizorama
	@bash scripts/run-program $(BUILD_DIR)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@bash bench/run $(BUILD_DIR)

release: deps
	@cmake -S . -B $(RELEASE_DIR) $(RELEASE_ARGS) >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS)

install: release
	@DESTDIR=$(DESTDIR) cmake --install $(RELEASE_DIR) --prefix $(PREFIX) --strip

package: release
	@rm -f $(RELEASE_DIR)/package/sizorama_*.deb
	@cd $(RELEASE_DIR) && cpack -G DEB -B $(CURDIR)/$(RELEASE_DIR)/package >/dev/null
	@cp $(RELEASE_DIR)/package/sizorama_*.deb .
	@ls sizorama_*.deb

clean:
	rm -rf build build-sanitize $(RELEASE_DIR)
