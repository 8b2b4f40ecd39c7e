# The two commands of the README:
#   make run    builds Sizorama and starts it
#   make test   builds Sizorama and runs its tests
# `make test SANITIZE=1` runs the same tests in an AddressSanitizer + UndefinedBehaviorSanitizer build.

JOBS     ?= $(shell nproc)
SANITIZE ?= 0

ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-sanitize
CMAKE_ARGS = -DCMAKE_BUILD_TYPE=Debug -DSIZORAMA_SANITIZE=ON
else
BUILD_DIR ?= build
CMAKE_ARGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif

.PHONY: deps configure build run test bench clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@bash scripts/run-program $(BUILD_DIR)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@bash bench/run $(BUILD_DIR)

clean:
	rm -rf build build-sanitize
