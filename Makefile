# The two commands a new user runs: `make run` and `make test`.
JOBS ?= $(shell nproc)
BUILD ?= build

.PHONY: deps configure build programs run test clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

# everything, the test programs too
build: configure
	cmake --build $(BUILD) -j $(JOBS)

# only what `make run` starts: the programs, their libraries and the suite folder
programs: configure
	cmake --build $(BUILD) -j $(JOBS) --target programs

run: programs
	@bash scripts/run.sh $(BUILD)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) build-asan
