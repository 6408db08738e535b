# The two commands of the README: `make test` and `make demo`; `make
# windows-test` cross-builds the engine and its tests for Windows and runs
# them under Wine.
PYTHON ?= python3
BUILD ?= build/cmake
JOBS ?= $(shell nproc)
WINDOWS_BUILD ?= build/windows
PYBIND11_DIR = $(shell $(PYTHON) -m pybind11 --cmakedir)

.PHONY: test demo bootstrap build cpp-test install py-test bench clean bootstrap-windows windows-build windows-test

bootstrap:
	@bash scripts/bootstrap.sh

build: bootstrap
	cmake -S . -B $(BUILD) -G Ninja -Dpybind11_DIR=$(PYBIND11_DIR) -DPython_EXECUTABLE=$$(command -v $(PYTHON))
	cmake --build $(BUILD) -j $(JOBS)

cpp-test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

install: bootstrap
	$(PYTHON) -m pip install -q --no-build-isolation .

py-test: install
	$(PYTHON) -m pytest -q tests/python $(wildcard tests/e2e)

test: cpp-test py-test

demo: install
	$(PYTHON) examples/demo.py

bootstrap-windows:
	@bash scripts/bootstrap.sh --windows

windows-build: bootstrap-windows
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The Linux build draws the same scenes, to compare with what Wine drew.
windows-test: windows-build build
	bash scripts/windows-test.sh $(WINDOWS_BUILD) $(BUILD)

bench: build install
	$(BUILD)/bench_idle_window
	$(BUILD)/bench_text
	$(BUILD)/bench_scaled_image
	$(PYTHON) bench/bench_busy_thread.py
	$(PYTHON) bench/bench_x11.py $(BUILD)
	$(PYTHON) bench/bench_figures.py $(BUILD)

clean:
	rm -rf build
