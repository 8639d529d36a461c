#!/usr/bin/env bash
# A whole game typed through IBus with Mozc, as a Japanese player types: romaji composed inline,
# converted, the candidate window under the field, committed with Return.
source "$(dirname "${BASH_SOURCE[0]}")/input_method.bash" ibus "$@"
play_through_input_method
