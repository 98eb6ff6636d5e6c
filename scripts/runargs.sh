# The program's arguments as ./run.sh passes them (sourced by run.sh and its
# test): a project of the checkout's data/samples/ opens as the program
# folder's copy (PROGRAM_FOLDER/samples/NAME, which the build copies from
# there), so no save writes into data/samples/. Every other argument stays.
#
#   vsm_run_args CHECKOUT PROGRAM_FOLDER [ARGUMENT ...]   sets VSM_RUN_ARGS
vsm_run_args() {
  local checkout="$1" program="$2"
  shift 2
  local samples
  samples="$(realpath -m -- "$checkout/data/samples")"
  VSM_RUN_ARGS=()
  local argument
  for argument in "$@"; do
    if [[ "${argument,,}" == *.vsm && -f "$argument" &&
          "$(realpath -m -- "$(dirname -- "$argument")")" == "$samples" ]]; then
      argument="$program/samples/$(basename -- "$argument")"
    fi
    VSM_RUN_ARGS+=("$argument")
  done
}
