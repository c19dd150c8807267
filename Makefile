# Thin wrappers; every target sets up (installs what is missing, builds) first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
FRAMES ?= 3600

.PHONY: setup run test bench clean

setup:
	@scripts/setup.sh

# With a display: the game in a window. Without one: the headless game.
# A player's build never stops at a warning, whatever CI left in the cache.
run:
	@CMAKE_ARGS="-DEMBERLINE_WERROR=OFF $(CMAKE_ARGS)" scripts/setup.sh
	@if [ -n "$$DISPLAY" ]; then \
		$(BUILD_DIR)/emberline $(ARGS); \
	else \
		$(BUILD_DIR)/emberline --headless --autoplay --frames $(FRAMES) $(ARGS); \
	fi

test: setup
	@cd $(BUILD_DIR) && ctest --output-on-failure -j$(JOBS)

bench: setup
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD_DIR)
