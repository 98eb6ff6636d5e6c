# Sourced by test.sh and run.sh: compiler cache settings that let a fresh clone
# in another folder reuse the cache.
export CCACHE_BASEDIR="$(pwd)"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
