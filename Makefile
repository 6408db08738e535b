# The two commands of the README: `make test` and `make demo`; `make
# windows-test` cross-builds the engine and its tests for Windows and runs
# them under Wine.
#
# One CMake build (build/cmake) compiles everything; `make install` hands the
# module it compiled to pip, which installs it with its stubs. The compile shows
# Ninja's progress; the tests print failures in full and a summary per suite.
PYTHON ?= python3
BUILD ?= build/cmake
JOBS ?= $(shell nproc)
WINDOWS_BUILD ?= build/windows
PYBIND11_DIR = $(shell $(PYTHON) -m pybind11 --cmakedir)

SHELL := /bin/bash
.SHELLFLAGS := -eo pipefail -c

# pytest: a line of dots per suite and its summary; failures and errors in full.
PYTEST_QUIET = -q --no-header -p no:cacheprovider -rfEs

.PHONY: test demo bootstrap configure build module cpp-test install py-test bench clean \
	bootstrap-windows windows-build windows-test

bootstrap:
	@bash scripts/bootstrap.sh

# Warnings and errors only (they go to stderr).
configure: bootstrap
	@cmake -S . -B $(BUILD) -G Ninja --log-level=WARNING -Dpybind11_DIR=$(PYBIND11_DIR) \
	  -DPython_EXECUTABLE=$$(command -v $(PYTHON)) >/dev/null

build: configure
	@echo "build: compiling in $(BUILD)"
	@cmake --build $(BUILD) -j $(JOBS)

module: configure
	@echo "build: compiling the module in $(BUILD)"
	@cmake --build $(BUILD) -j $(JOBS) --target _orvalume

cpp-test: build
	@echo "cpp-test: C++ tests"
	@bash scripts/quiet_ctest.sh --test-dir $(BUILD) -j $(JOBS)

# pip packages the module that `module` compiled, with its stubs; it compiles nothing.
install: module
	@$(PYTHON) -m pip install -q --no-build-isolation -C build-dir=build/pip-prebuilt \
	  -C cmake.define.ORVALUME_PREBUILT_MODULE="$$(cat $(BUILD)/prebuilt_module.txt)" .

py-test: install
	@echo "py-test: Python tests"
	@$(PYTHON) -m pytest $(PYTEST_QUIET) tests/python $(wildcard tests/e2e)

test: cpp-test py-test

demo: install
	$(PYTHON) examples/demo.py

bootstrap-windows:
	@bash scripts/bootstrap.sh --windows

# -Wno-deprecated: GoogleTest's own CMake files, built from source here, ask
# for an old CMake, which CMake warns about at every configure.
windows-build: bootstrap-windows
	@cmake -S . -B $(WINDOWS_BUILD) -G Ninja --log-level=WARNING -Wno-deprecated \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
	@echo "windows-build: compiling in $(WINDOWS_BUILD)"
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The Linux build draws the same scenes, to compare with what Wine drew.
windows-test: windows-build build
	@bash scripts/windows-test.sh $(WINDOWS_BUILD) $(BUILD)

bench: build install
	$(BUILD)/bench_idle_window
	$(BUILD)/bench_text
	$(BUILD)/bench_scaled_image
	$(PYTHON) bench/bench_busy_thread.py
	$(PYTHON) bench/bench_x11.py $(BUILD)
	$(PYTHON) bench/bench_figures.py $(BUILD)

clean:
	rm -rf build
