# Thin wrappers; every target sets up (installs what is missing, builds) first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
FRAMES ?= 3600

FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: setup run test bench fuzz clean

setup:
	@scripts/setup.sh

# With a display: the game in a window. Without one: the headless game.
run: setup
	@if [ -n "$$DISPLAY" ]; then \
		$(BUILD_DIR)/emberline $(ARGS); \
	else \
		$(BUILD_DIR)/emberline --headless --autoplay --frames $(FRAMES) $(ARGS); \
	fi

test: setup
	@cd $(BUILD_DIR) && ctest --output-on-failure -j$(JOBS)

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
		$(FUZZ_DIR)/fuzz/fuzz_$$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
			-dict=fuzz/dict/$$f.dict -artifact_prefix=$(FUZZ_DIR)/fuzz/findings/$$f- \
			$(FUZZ_DIR)/fuzz/corpus/$$f fuzz/seeds/$$f; \
	done

clean:
	rm -rf $(BUILD_DIR)
