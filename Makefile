# Thin wrappers; every target sets up (installs what is missing, builds) first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# `make run` without a display: the bot plays from the store the game uses
# (a new player's: the tutorial first) until it has cleared WAVES waves or
# FRAMES frames (72000: twenty game minutes) have gone by.
FRAMES ?= 72000
WAVES ?= 10

FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: setup run test bench soak fuzz clean format format-check lint web serve-web test-web

setup:
	@scripts/setup.sh

# With a display: the game in a window. Without one: the headless game.
# A player's build never stops at a warning, whatever CI left in the cache.
run:
	@CMAKE_ARGS="-DEMBERLINE_WERROR=OFF $(CMAKE_ARGS)" scripts/setup.sh
	@if [ -n "$$DISPLAY" ]; then \
		$(BUILD_DIR)/emberline $(ARGS); \
	else \
		$(BUILD_DIR)/emberline --headless --autoplay --autoplay-waves $(WAVES) --frames $(FRAMES) $(ARGS); \
	fi

test: setup
	@cd $(BUILD_DIR) && ctest --output-on-failure -j$(JOBS)

# The long run, outside the test run: an ASan/UBSan build of the program
# alone (a build folder of its own, not the normal build) whose bot plays SOAK_WAVES waves headless from a fresh store. It
# fails on a sanitizer report, a crash, a hang (no frame progress for 30 s),
# SOAK_MINUTES without the waves, or a store that does not hold what the bot
# saw (checked by the program, then read back from the file); it prints the
# figures per wave.
SOAK_DIR ?= build-soak
SOAK_WAVES ?= 100
SOAK_MINUTES ?= 60
soak:
	@SOAK_BUILD_DIR=$(SOAK_DIR) scripts/setup.sh --soak
	@python3 scripts/soak.py $(SOAK_DIR)/emberline --waves $(SOAK_WAVES) --limit $(SOAK_MINUTES) --dir $(SOAK_DIR)/run

bench: setup
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

# Each fuzz program for FUZZ_SECONDS; findings land in $(FUZZ_DIR)/fuzz/findings.
# Not part of `make test`.
fuzz:
	@FUZZ_BUILD_DIR=$(FUZZ_DIR) scripts/setup.sh --fuzz
	@mkdir -p $(FUZZ_DIR)/fuzz/findings
	@set -e; for f in console_line scene_document balance_document promotion_answer; do \
		echo "== fuzz_$$f ($(FUZZ_SECONDS) s)"; \
		mkdir -p $(FUZZ_DIR)/fuzz/corpus/$$f; \
		UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 $(FUZZ_DIR)/fuzz/fuzz_$$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
			-dict=fuzz/dict/$$f.dict -artifact_prefix=$(FUZZ_DIR)/fuzz/findings/$$f- \
			$(FUZZ_DIR)/fuzz/corpus/$$f fuzz/seeds/$$f; \
	done

# The C++ sources that git tracks (the formatter and the linter read these).
CXX_SOURCES = $(shell git ls-files '*.cpp' '*.h')

# Rewrites every C++ file in the project's style (.clang-format).
format:
	@clang-format -i $(CXX_SOURCES)

# Lists the files whose layout differs from .clang-format; fails when any does.
format-check:
	@clang-format --dry-run -Werror $(CXX_SOURCES)

# clang-tidy's checks (.clang-tidy) over src/, from a clang configuration of
# its own (build-lint/compile_commands.json; nothing is compiled). Not part of
# the test run; it takes a few minutes.
LINT_DIR ?= build-lint
LINT_FILES ?= src/
lint:
	@command -v clang-tidy >/dev/null || { echo "lint: clang-tidy is missing (apt-get install clang-tidy)" >&2; exit 1; }
	@cmake -S . -B $(LINT_DIR) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DEMBERLINE_TESTS=OFF -DEMBERLINE_BENCH=OFF >/dev/null
	@run-clang-tidy -quiet -p $(LINT_DIR) -j$(JOBS) '$(CURDIR)/$(LINT_FILES)' 2>/dev/null | \
		grep -E '(warning|error):' | sort -u > $(LINT_DIR)/lint.txt; \
		n=$$(wc -l < $(LINT_DIR)/lint.txt); cat $(LINT_DIR)/lint.txt; \
		echo "lint: $$n findings (also in $(LINT_DIR)/lint.txt)"; test $$n -eq 0

clean:
	rm -rf $(BUILD_DIR)

# The web build: the libraries first (scripts/setup-web.sh, skipped when
# built), then build-web/emberline.html with its wasm and packed data.
WEB_PORT ?= 8023
web:
	@scripts/setup-web.sh
	@EMBERLINE_WEB_PREFIX="$$(scripts/setup-web.sh --print-prefix)" NODE_PATH=/usr/share/nodejs \
		cmake --preset web >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build --preset web

# Serves build-web/ to this machine only; open http://127.0.0.1:$(WEB_PORT)/emberline.html
serve-web: web
	@echo "serving build-web/ on http://127.0.0.1:$(WEB_PORT)/emberline.html"
	@cd build-web && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

# The browser test (headless chromium over its DevTools protocol).
test-web: web
	@tools/webtest/run.sh
