# The two commands a new user types: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell n=$$(nproc); [ $$n -gt 4 ] && n=4; echo $$n)

.PHONY: run test test-debian13 build deps deps-test bench clean

run: build
	./scripts/start-lumo.sh $(BUILD)/lumo

test: deps-test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
	./scripts/run-tests.sh $(BUILD)

# The same tests on Debian 13 (Qt 6.8), in a root kept in /var/cache/lumo (needs root).
test-debian13:
	./scripts/test-debian13.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target lumo

deps:
	./scripts/install-deps.sh

deps-test:
	./scripts/install-deps.sh --test

bench: deps-test build
	cmake --build $(BUILD) -j $(JOBS) --target lumo_bench minimal_mdi history_bench tst_printing
	./bench/run-bench.sh $(BUILD)
	./bench/run-favorites-bench.sh $(BUILD)
	$(BUILD)/bench/history_bench
	./bench/run-print-bench.sh $(BUILD)

clean:
	rm -rf $(BUILD) build-fuzz
