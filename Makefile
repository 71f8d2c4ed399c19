# Front door: `make run` plays, `make test` proves it works. Both set up what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60
SOAK_SECONDS ?= 3600

.PHONY: setup setup-dev configure-game game build run test install uninstall package test-sanitize test-thread bench fuzz soak record screenshots clean

# What the game needs to build and play; setup-dev adds the tests', benchmarks' and checks' tools.
setup:
	@./scripts/setup.sh

setup-dev:
	@./scripts/setup.sh --dev

# A build folder made here for the first time builds the game alone (no test libraries needed);
# one that exists keeps its choice, and `make build` or `make test` turns the tests on.
configure-game: setup
	@cmake -S . -B $(BUILD) $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DBUILD_TESTING=OFF) $(CMAKE_FLAGS) >/dev/null

# The game binary and its data, nothing else.
game: configure-game
	@cmake --build $(BUILD) -j $(JOBS) --target hideaway

# Everything: the game, the tests and the benchmarks.
build: setup-dev
	@cmake -S . -B $(BUILD) -DBUILD_TESTING=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: game
	@./scripts/run.sh $(BUILD)/hideaway

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The game, its data, desktop entry, icons, metainfo, man page and licence under PREFIX, stripped
# of its debugging information (DESTDIR is honoured).
install: configure-game
	@cmake --build $(BUILD) -j $(JOBS)
	@cmake --install $(BUILD) --prefix $(PREFIX) --strip

# Removes what the last install from this build put in place ($(BUILD)/install_manifest.txt).
uninstall:
	@./scripts/uninstall.sh $(BUILD)/install_manifest.txt

# A .deb of the same layout under /usr ($(BUILD)/hideaway_<version>_<arch>.deb), then its checks:
# its fields and contents, and lintian (an error or a warning fails it).
package: build
	@cd $(BUILD) && cpack -G DEB >/dev/null
	@./scripts/check-package.sh $(BUILD)/hideaway_*.deb

# The suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: setup-dev
	@cmake -S . -B $(BUILD)-asan -DHIDEAWAY_SANITIZE=ON -DHIDEAWAY_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS)

# The suite once more under ThreadSanitizer (SDK notification threads, background scene loads,
# the HTTP test servers).
test-thread: setup-dev
	@cmake -S . -B $(BUILD)-tsan -DHIDEAWAY_TSAN=ON -DHIDEAWAY_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)-tsan -j $(JOBS)
	@cd $(BUILD)-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/.ci/tsan.supp" \
	  ctest --output-on-failure -j $(JOBS)

# A minute of level 2 played in real time, rendered, with its sound recorded to a file and checked.
# RECORD_OUT names the folder; RECORD_OPTIONS go to the game (e.g. --set settings.musicVolume=0).
record: build
	@BUILD=$(BUILD) ./scripts/record-level2.sh $(or $(RECORD_OUT),$(BUILD)/record) $(RECORD_OPTIONS)

# The four fixed views of the look at each preset, on a virtual display with Mesa's software
# renderer, into docs/screenshots/ with their mean luminance printed. BEFORE=DIR also takes the
# views as the build in DIR (say, one of main) draws them, as docs/screenshots/before-*.png.
screenshots: build
	@./scripts/screenshots.sh $(BUILD) docs/screenshots
	@if [ -n "$(BEFORE)" ]; then SCREENSHOT_CHECK=$(abspath $(BUILD))/screenshot_check ./scripts/screenshots.sh $(BEFORE) docs/screenshots before; fi

# Every benchmark, then one table of medians against their aims.
# Without a display the rendered rows run on a virtual one (Xvfb, Mesa's software renderer).
bench: build
	@if [ -z "$${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then \
	  xvfb-run -a -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy python3 bench/report.py $(BUILD); \
	else python3 bench/report.py $(BUILD); fi

# Each libFuzzer target for FUZZ_SECONDS, from the seeds in fuzz/corpus; crashes land in
# $(BUILD)-fuzz/crashes and fail the target.
FUZZERS = FuzzProgressReader:progress FuzzAnalyticsReader:analytics FuzzAdConfigReader:adconfig
fuzz: setup-dev
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DHIDEAWAY_FUZZ=ON -DHIDEAWAY_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target $(foreach f,$(FUZZERS),$(firstword $(subst :, ,$(f))))
	@mkdir -p $(BUILD)-fuzz/crashes
	@set -e; for pair in $(FUZZERS); do \
	  target=$${pair%%:*}; seeds=$${pair##*:}; \
	  mkdir -p $(BUILD)-fuzz/corpus/$$seeds; \
	  echo "== $$target for $(FUZZ_SECONDS) s"; \
	  $(BUILD)-fuzz/fuzz/$$target -max_total_time=$(FUZZ_SECONDS) -max_len=8192 -print_final_stats=1 \
	    -artifact_prefix=$(BUILD)-fuzz/crashes/$$target- $(BUILD)-fuzz/corpus/$$seeds fuzz/corpus/$$seeds \
	    2>$(BUILD)-fuzz/$$target.log || { tail -40 $(BUILD)-fuzz/$$target.log; exit 1; }; \
	  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|Done)' $(BUILD)-fuzz/$$target.log || true; \
	done

# SOAK_SECONDS of game time looping through every scene and level headless; memory at start and end.
soak: build
	@$(BUILD)/hideaway_soak $(SOAK_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-tsan $(BUILD)-fuzz build-tidy
