# Thin entry points. Everything a fresh machine lacks is installed by
# scripts/setup, which every target runs first (it is quick when nothing is
# missing).

BUILD_DIR      ?= build
LISTEN         ?= 127.0.0.1:8080
DATA_DIR       ?= var
# The host window's start page. `make build` makes a development build that
# opens the local reference back-end; a plant build sets the company server.
KORVANT_START_URL   ?= http://localhost:8080/korvant-web/
KORVANT_SERVER_HOST ?= erp.korvant.example
KORVANT_PRIVATE_IP  ?= 10.0.0.10
CMAKE_FLAGS    ?=

.PHONY: all setup client build run test lint bench clean

all: build

setup:
	@scripts/setup

client: setup
	cd client && npm run --silent build

build: client
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKORVANT_START_URL=$(KORVANT_START_URL) \
	  -DKORVANT_SERVER_HOST=$(KORVANT_SERVER_HOST) \
	  -DKORVANT_PRIVATE_IP=$(KORVANT_PRIVATE_IP) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j2

run: build
	@scripts/run "$(BUILD_DIR)" "$(LISTEN)" "$(DATA_DIR)"

test: build
	@scripts/test-all "$(BUILD_DIR)"

lint: setup
	@scripts/lint

bench: build
	@scripts/bench "$(BUILD_DIR)"

clean:
	rm -rf $(BUILD_DIR) dist test-results
