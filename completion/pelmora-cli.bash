# Bash completion for pelmora-cli: its commands and options, album files for album
# arguments, folders and pictures where they are asked for, the sections of the album
# already on the line for --section, --sections and --pages, and the installed themes
# for --theme. Needs nothing beyond bash itself.

# The options of a command, each as NAME or NAME:KIND,KIND with the kind of each value.
_pelmora_cli_options() {
    case $1 in
        new) echo "--title:text --theme:theme --page-style:text --section:text,folder --sort:order" ;;
        build) echo "--sections:sections --no-index --save --keep-location" ;;
        preview) echo "--section:section --index --album --open --keep-location" ;;
        upload) echo "--section:section --index --pages:section --save --changed --keep-location --create-root --prune" ;;
        ftp-test) echo "--remote-dir:text" ;;
    esac
}

# The kinds of a command's arguments, in order.
_pelmora_cli_arguments() {
    case $1 in
        new | info | check | preview | upload | ftp-test) echo "album" ;;
        resave) echo "album album" ;;
        build) echo "album folder" ;;
        thumbnail) echo "picture text file" ;;
        help) echo "command" ;;
    esac
}

_pelmora_cli_commands="new info check resave build preview upload ftp-test themes thumbnail help"
# The short forms -q and -h are left to be typed.
_pelmora_cli_global_options="--app-dir:folder --quiet --help --version"
_pelmora_cli_common_options="--quiet --help"

# A word as the shell will pass it: quotes and backslashes taken off, a leading ~/ expanded.
_pelmora_cli_dequote() {
    local word=$1
    case $word in
        \'*\' | \"*\") word=${word:1:${#word}-2} ;;
        \'* | \"*) word=${word:1} ;;  # a quote still open at the cursor
        *) word=$(printf '%s' "$word" | sed 's/\\\(.\)/\1/g') ;;
    esac
    [[ $word == "~/"* ]] && word=$HOME/${word:2}
    printf '%s' "$word"
}

# The section names of an album file, one a line, read as the album reader reads them:
# "sectioncount" of the [Album] block, then the first "name" of each [Section_k] block
# ("unknown" when it has none); block and key names in any letter case, values trimmed
# and unquoted. Sections past the last block on file are left out, so that a wild count
# costs nothing.
_pelmora_cli_sections() {
    [[ -r $1 ]] || return 0
    awk '
        function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
        function unquote(s) {
            if (length(s) >= 2 && (s ~ /^".*"$/ || s ~ /^\047.*\047$/)) return substr(s, 2, length(s) - 2)
            return s
        }
        function number(s,    n, i, d) {
            if (s ~ /^0[xX][0-9a-fA-F]+$/) {
                n = 0
                for (i = 3; i <= length(s); ++i) n = n * 16 + index("0123456789abcdef", tolower(substr(s, i, 1))) - 1
                return n
            }
            return s ~ /^[+-]?[0-9]+$/ ? s + 0 : 0
        }
        { sub(/\r$/, "") }
        /^[ \t]*\[.*\][ \t]*$/ {
            block = tolower(trim($0))
            block = substr(block, 2, length(block) - 2)
            if (block ~ /^section_[0-9]+$/ && substr(block, 9) + 0 > last) last = substr(block, 9) + 0
            next
        }
        {
            at = index($0, "=")
            if (at == 0) next
            key = tolower(trim(substr($0, 1, at - 1)))
            value = unquote(trim(substr($0, at + 1)))
            if (block == "album" && key == "sectioncount" && !counted) { count = number(value); counted = 1 }
            if (block ~ /^section_[0-9]+$/ && key == "name" && !(block in names)) names[block] = value
        }
        END {
            if (count > last) count = last
            for (k = 1; k <= count; ++k) print (("section_" k) in names) ? names["section_" k] : "unknown"
        }
    ' "$1" 2>/dev/null
}

# COMPREPLY from candidate lines that start with the typed text and are not among the
# comma-separated names to leave out, each escaped for the shell and put after prefix.
_pelmora_cli_reply_lines() {
    local typed=$1 prefix=$2 leaveOut=,${3:-}, line
    while IFS= read -r line; do
        [[ -n $line && $line == "$typed"* && $leaveOut != *",$line,"* ]] &&
            COMPREPLY+=("$prefix$(printf '%q' "$line")")
    done
}

# Folders, and the files that match one of the patterns.
_pelmora_cli_files() {
    # compgen expands a leading ~ itself and gives the names back as they are typed.
    local cur=$1 pattern
    shift
    [[ $cur == "~"* ]] || cur=$(_pelmora_cli_dequote "$cur")
    compopt -o filenames 2>/dev/null
    local IFS=$'\n'
    COMPREPLY+=($(compgen -d -- "$cur"))
    local name
    for pattern; do
        for name in $(compgen -f -X "!$pattern" -- "$cur"); do
            [[ -d $name ]] || COMPREPLY+=("$name")
        done
    done
}

# Offers what fits a value of kind for the word being completed.
_pelmora_cli_value() {
    local kind=$1 cur=$2 program=$3 appdir=$4 album=$5
    case $kind in
        album) _pelmora_cli_files "$cur" '*.[pP][mM][aA]' ;;
        folder) _pelmora_cli_files "$cur" ;;
        file) _pelmora_cli_files "$cur" '*' ;;
        picture) _pelmora_cli_files "$cur" '*.[jJ][pP][gG]' '*.[jJ][pP][eE][gG]' ;;
        command) COMPREPLY=($(compgen -W "$_pelmora_cli_commands" -- "$cur")) ;;
        order) COMPREPLY=($(compgen -W "date" -- "$cur")) ;;
        section) _pelmora_cli_reply_lines "$(_pelmora_cli_dequote "$cur")" "" < <(_pelmora_cli_sections "$album") ;;
        sections)
            # NAME,NAME: the names after the last comma; the ones before stay as typed.
            local before="" last=$cur
            if [[ $cur == *,* ]]; then
                before=${cur%,*},
                last=${cur##*,}
            fi
            compopt -o nospace 2>/dev/null
            _pelmora_cli_reply_lines "$(_pelmora_cli_dequote "$last")" "$before" "$(_pelmora_cli_dequote "${before%,}")" \
                < <(_pelmora_cli_sections "$album")
            ;;
        theme)
            local -a where=()
            [[ -n $appdir ]] && where=(--app-dir "$appdir")
            _pelmora_cli_reply_lines "$(_pelmora_cli_dequote "$cur")" "" < <("$program" "${where[@]}" themes 2>/dev/null | cut -f2)
            ;;
    esac
}

_pelmora_cli() {
    COMPREPLY=()
    local cur=${COMP_WORDS[COMP_CWORD]}
    local program
    program=$(_pelmora_cli_dequote "${COMP_WORDS[0]}")
    # One pass over the whole line, so that an album named after the cursor counts too.
    # At the cursor: which value is pending, and how many arguments stand before it.
    local command="" appdir="" album="" word option known i
    local -a pending=() arguments=()
    local positional=0 cursorKind="" cursorCommand="" cursorPositional=0
    for ((i = 1; i < ${#COMP_WORDS[@]}; ++i)); do
        word=${COMP_WORDS[i]}
        if ((i == COMP_CWORD)); then
            cursorKind=${pending[0]:-}
            cursorCommand=$command
            cursorPositional=$positional
            [[ $word == -* && -z $cursorKind ]] && continue
        fi
        if ((${#pending[@]} > 0)); then
            # The value of an option met before.
            [[ ${pending[0]} == folder && -z $command && i != COMP_CWORD ]] && appdir=$(_pelmora_cli_dequote "$word")
            pending=("${pending[@]:1}")
            continue
        fi
        if [[ $word == -* ]]; then
            if [[ -z $command ]]; then
                known=$_pelmora_cli_global_options
            else
                known=$(_pelmora_cli_options "$command")
            fi
            option=$(printf '%s\n' $known | grep -m1 -e "^$word:")
            [[ -n $option ]] && IFS=, read -r -a pending <<<"${option#*:}"
            continue
        fi
        if [[ -z $command ]]; then
            command=$word
            read -r -a arguments <<<"$(_pelmora_cli_arguments "$command")"
            continue
        fi
        [[ ${arguments[positional]:-} == album && -z $album && i != COMP_CWORD ]] && album=$(_pelmora_cli_dequote "$word")
        ((++positional))
    done
    command=$cursorCommand
    read -r -a arguments <<<"$(_pelmora_cli_arguments "$command")"

    if [[ -n $cursorKind ]]; then
        _pelmora_cli_value "$cursorKind" "$cur" "$program" "$appdir" "$album"
    elif [[ $cur != -* && -z $command ]]; then
        COMPREPLY=($(compgen -W "$_pelmora_cli_commands" -- "$cur"))
    elif [[ $cur != -* ]] && ((cursorPositional < ${#arguments[@]})); then
        _pelmora_cli_value "${arguments[cursorPositional]}" "$cur" "$program" "$appdir" "$album"
    else
        # An option, or nothing left to give but options.
        if [[ -z $command ]]; then
            known=$_pelmora_cli_global_options
        else
            known="$(_pelmora_cli_options "$command") $_pelmora_cli_common_options"
        fi
        local names=""
        for option in $known; do names+=" ${option%%:*}"; done
        COMPREPLY=($(compgen -W "$names" -- "$cur"))
    fi
    return 0
}

complete -F _pelmora_cli pelmora-cli
