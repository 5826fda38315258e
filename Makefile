# A thin front for CMake. Every target first installs the Debian packages that it lacks.

# NATIVE=OFF builds an engine that also runs on other processors than this machine's.
NATIVE ?= ON
JOBS ?= $(shell nproc)

SOURCES = $(shell find src tests -name '*.cpp' -o -name '*.h')
build = cmake --preset $(1) $(2) --log-level=WARNING && cmake --build build/$(1) -j $(JOBS)
run_tests = ctest --test-dir build/$(1) -j $(JOBS) --output-on-failure --no-tests=error $(2)

.PHONY: engine play test test-asan test-tsan fuzz windows test-windows format lint clean

engine:
	@scripts/install-packages engine
	$(call build,release,-DVANTOR_NATIVE=$(NATIVE))

# build/play is a whole engine directory, to give to xboard or WinBoard: the engine, its help file,
# the pictures that annotateh's pages show, and the book, with the log and game files that it
# writes there. The engine is renamed into place, since a GUI may be running the old one.
# The first game, and the first after the opening lines changed, starts by building the book.
play: engine
	@mkdir -p build/play
	@cp -r data/vantor.hlp data/bitmaps build/play/
	@cp build/release/vantor build/play/vantor.new && mv -f build/play/vantor.new build/play/vantor
	@cd build/play && if [ book.bin -nt ../../data/openings.pgn ]; then ./vantor; \
	else ./vantor "book create ../../data/openings.pgn 60"; fi

test:
	@scripts/install-packages engine test
	$(call build,test)
	$(call run_tests,test)

test-asan:
	@scripts/install-packages engine test
	$(call build,asan)
	$(call run_tests,asan)

# The tests that search or probe the tablebases on several threads, the real executable's among them.
test-tsan:
	@scripts/install-packages engine test
	$(call build,tsan)
	$(call run_tests,tsan,-R 'Parallel|ThreadCommands|Personality|ManyThreads')

# The fuzz targets side by side: each reads its old findings and real files of its kind, then
# searches for FUZZ_SECONDS.
FUZZ_SECONDS ?= 10
fuzz:
	@scripts/install-packages engine fuzz
	$(call build,fuzz)
	scripts/fuzz $(FUZZ_SECONDS)

windows:
	@scripts/install-packages engine windows
	$(call build,win32)
	$(call build,win64)

# The tests as 64-bit Windows programs under Wine. The 32-bit engine is only built: Wine runs 32-bit
# programs only where the system runs 32-bit code. Left out are the long computations that run the
# same code on every system (solving tables, hundreds of searches), which take minutes under Wine;
# the system tests search on several threads there.
WINE_SKIPS = Tablebase\.(SolvedTables|ProbesGiveTheSolvers)|TablebaseProbe\.AnEnPassant|search\.Parallel\.(FindsTheMates|SharesTheWork|ThousandsOf|AThousandThreads)

test-windows:
	@scripts/install-packages engine windows wine
	$(call build,win64-test)
	scripts/with-wine $(call run_tests,win64-test,-E '$(WINE_SKIPS)')

format:
	@scripts/install-packages lint
	@clang-format -i $(SOURCES)

lint:
	@scripts/install-packages engine test lint
	@clang-format --dry-run --Werror $(SOURCES)
	cmake --preset test --log-level=WARNING
	find src -name '*.cpp' -not -path '*/windows/*' | xargs -P $(JOBS) -n 1 clang-tidy -p build/test --quiet

clean:
	rm -rf $(filter-out build/play,$(wildcard build/*))
