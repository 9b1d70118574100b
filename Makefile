# Everyday commands. Each target does its own set-up on a fresh Debian machine: it installs
# missing packages (scripts/install-deps), configures and builds, then runs.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# The headless demo and the balance run play the whole game; this caps them in game seconds.
DEMO_SECONDS ?= 3000
BALANCE_SECONDS ?= 3000
BALANCE_SEED ?= 1
BALANCE_DIR ?= $(BUILD)/balance
BALANCE_PNG ?= $(BALANCE_DIR)/balance.png

.PHONY: all deps configure build run balance test test-sanitize bench crash-test clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# In a window when there is a display (close it to quit; progress is kept in ./build/save).
# Without one, the game's own player plays a fresh game headless to the end (a game minute
# after nothing is left to buy, at most DEMO_SECONDS), as fast as the machine allows, with a
# progress line per game minute, a summary and the milestone table.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target furrow
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD)/furrow --progress --save-dir $(BUILD)/save; \
	else \
	  echo "no display: the autoplay demo plays the whole game (at most $(DEMO_SECONDS) s of game time)"; \
	  $(BUILD)/furrow --headless --autoplay --seed 1 --seconds $(DEMO_SECONDS) --until-done --progress --reset \
	    --save-dir $(BUILD)/demo-save; \
	fi

# The seeded bot plays a fresh game headless to the end (at most BALANCE_SECONDS), writes the
# balance report and draws it: cash, level and carried count over game time, milestones marked.
balance: configure
	cmake --build $(BUILD) -j $(JOBS) --target furrow
	@mkdir -p $(BALANCE_DIR)
	$(BUILD)/furrow --headless --autoplay --seed $(BALANCE_SEED) --seconds $(BALANCE_SECONDS) --until-done --progress \
	  --reset --save-dir $(BALANCE_DIR)/save --report $(BALANCE_DIR)/report.json
	scripts/balance-plot $(BALANCE_DIR)/report.json $(BALANCE_PNG)
	@echo "balance: $(BALANCE_DIR)/report.json, $(BALANCE_PNG)"

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Tests labelled `long` play the whole game; the release pass runs them, and under the
# sanitizers they would take most of CI's time for code the shorter tests already cover.
test-sanitize: | deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFURROW_SANITIZE=ON -DFURROW_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS) -LE long

bench: build
	$(BUILD)/furrow_bench

# Kills the game at random moments on one save and checks the save after each kill (not part of
# `make test`). KILLS=N changes the number of kills (default 200).
crash-test: build
	scripts/crash-test --binary $(BUILD)/furrow $(if $(KILLS),-n $(KILLS))

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
