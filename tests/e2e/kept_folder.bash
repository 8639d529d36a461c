# A failed test's folder (or any, with MOJITSUNAGI_E2E_KEEP) is kept for what it shows: its
# screenshots, logs, dictionaries and registry. The Wine system files in its prefixes are not kept:
# copies of the template's, 0.7 GB a prefix, they filled the disk of a machine that ran the suite
# all day, and the runs after failed for want of space.
thin_kept_folder() {
  find "$1" -maxdepth 5 -type d -path '*/prefix/drive_c/windows' -prune -exec rm -rf {} + 2>/dev/null || true
}
