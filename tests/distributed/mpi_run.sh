# Sourced by the tests of sizorama-report-mpi: runs programs on MPI ranks of this machine.
#
# as_ordinary_user COMMAND...   runs COMMAND as the ordinary user "nobody" when the tests run as
#                               root (permission bits bind it), else as the tests' own user
# mpi_run N PROGRAM ARGS...     as a COMMAND above: PROGRAM on N ranks (more ranks than cores
#                               allowed)
command -v mpirun >/dev/null || { echo "SKIP: mpirun is not installed"; exit 77; }

# Open MPI refuses root unless told; only these tests tell it, for the runs that stay root.
if [ "$(id -u)" -eq 0 ]; then
  export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1
fi


as_ordinary_user() {
  local prefix=()
  if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    prefix=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/tmp)
  fi
  if [ "$1" = mpi_run ]; then
    shift
    local ranks=$1
    shift
    set -- mpirun --oversubscribe -n "$ranks" "$@"
  fi
  "${prefix[@]}" "$@"
}

mpi_run() {
  local ranks=$1
  shift
  mpirun --oversubscribe -n "$ranks" "$@"
}
