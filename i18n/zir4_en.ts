<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AudioOutput</name>
    <message>
        <source>音声出力の装置が見つかりません。音は鳴らさずに進みます。</source>
        <translation>No audio output device was found; sounds are off.</translation>
    </message>
</context>
<context>
    <name>Backlight</name>
    <message>
        <source>&#x3000;内部的なエラーです。かざみ堂へ報告してください。エラー場所：frmCtl.Option4_Click()</source>
        <translation> An internal error. Please report it to Kazamidō. Where: frmCtl.Option4_Click()</translation>
    </message>
    <message>
        <source>&#x3000;画像ファイルが見つからないか、指定している場所が不正です。</source>
        <translation> The picture file was not found, or its location is not valid.</translation>
    </message>
    <message>
        <source>&#x3000;デバイスエラーもしくは準備が出来ていません。</source>
        <translation> A device error, or the device is not ready.</translation>
    </message>
    <message>
        <source>&#x3000;指定した画像の内容が不正です。この部分では扱えません。</source>
        <translation> The picture chosen is not valid and cannot be used here.</translation>
    </message>
    <message>
        <source>エラーです。<byte value="xd"/>
<byte value="xd"/>
エラーコード：%1%2</source>
        <translation>An error occurred.<byte value="xd"/>
<byte value="xd"/>
Error code: %1%2</translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>エラーです。<byte value="xd"/>
<byte value="xd"/>
エラーコード：7%1</source>
        <translation>An error occurred.<byte value="xd"/>
<byte value="xd"/>
Error code: 7%1</translation>
    </message>
</context>
<context>
    <name>BoardSizeControls</name>
    <message>
        <source>表示器の大きさ：</source>
        <translation>Board size:</translation>
    </message>
    <message>
        <source>運賃を4桁で表示する（1,000円以上）</source>
        <translation>Four-digit fares (1,000 yen up)</translation>
    </message>
</context>
<context>
    <name>ChimeiCtl_B</name>
    <message>
        <source>停留所名</source>
        <translation>Stop name</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>余分な引数があります: %1</source>
        <translation>Unexpected arguments: %1</translation>
    </message>
    <message>
        <source>--zoom には 0.25〜8 の倍率か fit を指定します: %1</source>
        <translation>--zoom takes a factor from 0.25 to 8, or fit: %1</translation>
    </message>
    <message>
        <source>--speed には 0.1〜60 の倍率を指定します: %1</source>
        <translation>--speed takes a factor from 0.1 to 60: %1</translation>
    </message>
    <message>
        <source>--route には系統番号 (数字) を指定します: %1</source>
        <translation>--route takes a route number (digits): %1</translation>
    </message>
    <message>
        <source>--section には区間 (数字) を指定します: %1</source>
        <translation>--section takes a section (digits): %1</translation>
    </message>
    <message>
        <source>--section と --trip には --route が要ります</source>
        <translation>--section and --trip need --route</translation>
    </message>
    <message>
        <source>--trip には便 (trip_id) か list を指定します</source>
        <translation>--trip takes a trip (trip_id) or list</translation>
    </message>
    <message>
        <source>--speed は --trip と一緒に使います</source>
        <translation>--speed goes with --trip</translation>
    </message>
    <message>
        <source>使い方は Zir4 --help で。</source>
        <translation>Zir4 --help shows how to use it.</translation>
    </message>
    <message>
        <source>この説明を表示して終わります。</source>
        <translation>Shows this help and ends.</translation>
    </message>
    <message>
        <source>版を表示して終わります。</source>
        <translation>Shows the version and ends.</translation>
    </message>
    <message>
        <source>表示器を全画面で始めます (F11 か Esc で戻ります)。</source>
        <translation>Starts the board full screen (F11 or Esc leaves it).</translation>
    </message>
    <message>
        <source>表示器の大きさ: 1、1.5、2、3、4 などの倍率か fit (画面に合わせる)。</source>
        <translation>Size of the board: a factor such as 1, 1.5, 2, 3 or 4, or fit (to the screen).</translation>
    </message>
    <message>
        <source>窓が開いたらこの系統を入れて「リセット」します。</source>
        <translation>Keys this route and presses &quot;Reset&quot; once the windows are open.</translation>
    </message>
    <message>
        <source>--route と一緒に: 区間 (既定は 1)。</source>
        <translation>With --route: the section (1 when not given).</translation>
    </message>
    <message>
        <source>--route と一緒に: この便 (trip_id) を時刻表どおりに走らせます。list で便の一覧を表示して終わります。</source>
        <translation>With --route: runs this trip (trip_id) by its timetable; list shows the trips and ends.</translation>
    </message>
    <message>
        <source>--trip と一緒に: 速度の倍率 (0.1〜60、既定は前回の速度)。</source>
        <translation>With --trip: the speed factor (0.1 to 60; the last speed when not given).</translation>
    </message>
    <message>
        <source>路線バスの運賃表示器のシミュレーター</source>
        <translation>Simulator of the fare display board of a Japanese route bus</translation>
    </message>
    <message>
        <source>--route と --trip と一緒に: 便を窓なしで動画ファイル (.webm、.mkv、.mp4) に書き出して終わります。</source>
        <translation>With --route and --trip: renders the trip without a window into a video file (.webm, .mkv, .mp4) and ends.</translation>
    </message>
    <message>
        <source>--record と一緒に: 1 秒のコマ数 (30 か 60、既定は 30)。</source>
        <translation>With --record: frames a second (30 or 60, 30 by default).</translation>
    </message>
    <message>
        <source>動いているメトリカに命令を送って終わります: step、back、clear、tape-next、tape-back、state、reset 系統 区間。</source>
        <translation>Sends a command to the running program and ends: step, back, clear, tape-next, tape-back, state, reset ROUTE SECTION.</translation>
    </message>
    <message>
        <source>--fps には 30 か 60 を指定します: %1</source>
        <translation>--fps takes 30 or 60: %1</translation>
    </message>
    <message>
        <source>--record には書き出す動画ファイルを指定します</source>
        <translation>--record takes the video file to write</translation>
    </message>
    <message>
        <source>--record には --route と --trip (便) が要ります</source>
        <translation>--record needs --route and --trip (a trip)</translation>
    </message>
    <message>
        <source>--fps は --record と一緒に使います</source>
        <translation>--fps goes with --record</translation>
    </message>
    <message>
        <source>--record には fit でない --zoom の倍率を指定します</source>
        <translation>--record takes a --zoom factor, not fit</translation>
    </message>
    <message>
        <source>--record と --fullscreen は一緒に使えません</source>
        <translation>--record and --fullscreen cannot be used together</translation>
    </message>
    <message>
        <source>--remote はほかのオプションと一緒に使えません: --%1</source>
        <translation>--remote cannot be used with other options: --%1</translation>
    </message>
    <message>
        <source>--route と --trip と一緒に: この GTFS-Realtime のフィード (URL かファイル) の車両を追って表示を進めます。--trip list でフィードにある便の一覧を表示して終わります。</source>
        <translation>With --route and --trip: follows the vehicle of this GTFS-Realtime feed (a URL or a file) and steps the board with it. With --trip list, prints the trips the feed has and ends.</translation>
    </message>
    <message>
        <source>--live と一緒に: フィードを読む間隔の秒数 (5 以上、既定は前回の間隔)。</source>
        <translation>With --live: seconds between two reads of the feed (5 or more; the last interval used when not given).</translation>
    </message>
    <message>
        <source>--poll には 5〜3600 の秒数を指定します: %1</source>
        <translation>--poll takes a number of seconds from 5 to 3600: %1</translation>
    </message>
    <message>
        <source>--live にはフィードの URL かファイルを指定します</source>
        <translation>--live takes the URL or the file of a feed</translation>
    </message>
    <message>
        <source>--live には --route と --trip が要ります</source>
        <translation>--live needs --route and --trip</translation>
    </message>
    <message>
        <source>--poll は --live と一緒に使います</source>
        <translation>--poll goes with --live</translation>
    </message>
    <message>
        <source>--live と --record は一緒に使えません</source>
        <translation>--live and --record do not go together</translation>
    </message>
    <message>
        <source>--speed は時刻表の運行のためのもので、--live とは使えません</source>
        <translation>--speed is for a timetable run and does not go with --live</translation>
    </message>
</context>
<context>
    <name>DataIo</name>
    <message>
        <source>停留所の数が %1 件あり、上限の %2 件を超えています。</source>
        <translation>The file holds %1 stops, more than the limit of %2.</translation>
    </message>
    <message>
        <source>%1 件目の停留所 (%2 バイト目から) の途中でファイルが終わっています (ファイルは %3 バイト)。</source>
        <translation>The file ends inside stop %1 (which starts at byte %2; the file has %3 bytes).</translation>
    </message>
    <message>
        <source>停留所が %1 件あり、上限の %2 件を超えます</source>
        <translation>%1 stops, more than the limit of %2</translation>
    </message>
    <message>
        <source>%1 件目の停留所名には Shift_JIS で書けない文字があります</source>
        <translation>the name of stop %1 has characters Shift_JIS cannot hold</translation>
    </message>
    <message>
        <source>%1 件目の停留所名は Shift_JIS で %2 バイトあり、上限の 65535 バイトを超えます</source>
        <translation>the name of stop %1 takes %2 bytes in Shift_JIS, more than the limit of 65535</translation>
    </message>
</context>
<context>
    <name>DigitSettingsDialog</name>
    <message>
        <source>表示桁の設定</source>
        <translation>Digit Settings</translation>
    </message>
    <message>
        <source>%1 桁</source>
        <translation>%1 digits</translation>
    </message>
    <message>
        <source>0 と空白は表示しない</source>
        <translation>Hide 0 and blank</translation>
    </message>
    <message>
        <source>0 と空白を 0 と表示</source>
        <translation>Show 0 and blank as 0</translation>
    </message>
    <message>
        <source>-1 を 0、0 は表示しない</source>
        <translation>Show -1 as 0, hide 0</translation>
    </message>
    <message>
        <source>-1・0・空白を 0 と表示</source>
        <translation>Show -1, 0 and blank as 0</translation>
    </message>
    <message>
        <source>しない</source>
        <translation>None</translation>
    </message>
    <message>
        <source>%1 桁まで</source>
        <translation>Up to %1 digits</translation>
    </message>
    <message>
        <source>桁ずらし：</source>
        <translation>Digit shift:</translation>
    </message>
    <message>
        <source>ゼロ表示：</source>
        <translation>Zeros:</translation>
    </message>
    <message>
        <source>ゼロ埋め：</source>
        <translation>Zero fill:</translation>
    </message>
</context>
<context>
    <name>ExtraSettings</name>
    <message>
        <source>%1 の値「%2」は使えません</source>
        <translation>%1: the value &quot;%2&quot; cannot be used</translation>
    </message>
    <message>
        <source>ファイルではありません</source>
        <translation>not a file</translation>
    </message>
    <message>
        <source>開けません: %1</source>
        <translation>cannot be opened: %1</translation>
    </message>
    <message>
        <source>INI 形式として読めません</source>
        <translation>cannot be read as INI</translation>
    </message>
    <message>
        <source>%1 を %2 として残せません</source>
        <translation>Cannot keep %1 as %2</translation>
    </message>
    <message>
        <source>%1 は書き込みが禁止されています</source>
        <translation>%1 is write-protected</translation>
    </message>
    <message>
        <source>%1 に書き込めません</source>
        <translation>Cannot write %1</translation>
    </message>
    <message>
        <source>画面に合わせる</source>
        <translation>Fit to screen</translation>
    </message>
    <message>
        <source>%1 倍</source>
        <translation>%1×</translation>
    </message>
    <message>
        <source>UTF-16 などの UTF-8 でない文字コードで書かれていて読めません</source>
        <translation>written in UTF-16 or another encoding than UTF-8: not readable</translation>
    </message>
    <message>
        <source>%1 はファイルではないので、設定を書き込みません</source>
        <translation>%1 is not a file: the settings are not written</translation>
    </message>
</context>
<context>
    <name>FolderOpener</name>
    <message>
        <source>フォルダー %1 はありません</source>
        <translation>There is no folder %1</translation>
    </message>
    <message>
        <source>フォルダー %1 を開けませんでした。開くことのできるファイルマネージャーが見つかりません</source>
        <translation>The folder %1 could not be opened: no file manager that can open it was found</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>エラーです！<byte value="xd"/>
<byte value="xd"/>
コード：%1<byte value="xd"/>
<byte value="xd"/>
内容：%2<byte value="xd"/>
<byte value="xd"/>
モジュール：IniIO-SeirikenNumSet( )</source>
        <translation>An error occurred!<byte value="xd"/>
<byte value="xd"/>
Code: %1<byte value="xd"/>
<byte value="xd"/>
Description: %2<byte value="xd"/>
<byte value="xd"/>
Module: IniIO-SeirikenNumSet( )</translation>
    </message>
    <message>
        <source>エラー！</source>
        <translation>Error!</translation>
    </message>
    <message>
        <source>整理券番号 %1</source>
        <translation>Ticket number %1</translation>
    </message>
    <message>
        <source>全画面表示</source>
        <translation>Full Screen</translation>
    </message>
</context>
<context>
    <name>Gtfs</name>
    <message>
        <source>UTF-8 ではない文字があります</source>
        <translation>characters that are not UTF-8</translation>
    </message>
    <message>
        <source>引用符が閉じていません</source>
        <translation>a quote is not closed</translation>
    </message>
    <message>
        <source>閉じた引用符の後に文字があります</source>
        <translation>characters after a closing quote</translation>
    </message>
    <message>
        <source> %1 行目</source>
        <translation> line %1</translation>
    </message>
    <message>
        <source> %1 列目</source>
        <translation> column %1</translation>
    </message>
    <message>
        <source>ファイルがありません</source>
        <translation>the file is missing</translation>
    </message>
    <message>
        <source>列 %1 がありません</source>
        <translation>no column %1</translation>
    </message>
    <message>
        <source>stop_id が空です</source>
        <translation>stop_id is empty</translation>
    </message>
    <message>
        <source>stop_id %1 が 2 度あります</source>
        <translation>stop_id %1 comes twice</translation>
    </message>
    <message>
        <source>親の停留所 %1 が stops.txt にありません</source>
        <translation>the parent stop %1 is not in stops.txt</translation>
    </message>
    <message>
        <source>route_id が空です</source>
        <translation>route_id is empty</translation>
    </message>
    <message>
        <source>route_id %1 が 2 度あります</source>
        <translation>route_id %1 comes twice</translation>
    </message>
    <message>
        <source>route_id %1 が routes.txt にありません</source>
        <translation>route_id %1 is not in routes.txt</translation>
    </message>
    <message>
        <source>trip_id が空です</source>
        <translation>trip_id is empty</translation>
    </message>
    <message>
        <source>trip_id %1 が 2 度あります</source>
        <translation>trip_id %1 comes twice</translation>
    </message>
    <message>
        <source>trip_id %1 が trips.txt にありません</source>
        <translation>trip_id %1 is not in trips.txt</translation>
    </message>
    <message>
        <source>stop_id %1 が stops.txt にありません</source>
        <translation>stop_id %1 is not in stops.txt</translation>
    </message>
    <message>
        <source>stop_sequence が 0 以上の整数ではありません</source>
        <translation>stop_sequence is not an integer of 0 or more</translation>
    </message>
    <message>
        <source>price が運賃の数ではありません</source>
        <translation>price is not a fare amount</translation>
    </message>
    <message>
        <source>fare_id %1 が 2 度あります</source>
        <translation>fare_id %1 comes twice</translation>
    </message>
    <message>
        <source>fare_id %1 が fare_attributes.txt にありません</source>
        <translation>fare_id %1 is not in fare_attributes.txt</translation>
    </message>
    <message>
        <source>%1 が大きすぎます (上限 %2 MiB)</source>
        <translation>%1 is too large (the limit is %2 MiB)</translation>
    </message>
    <message>
        <source>%1: stops.txt がありません (フォルダーの直下にも、その中の 1 つのフォルダーにも)</source>
        <translation>%1: no stops.txt (neither in the folder itself nor in one folder inside it)</translation>
    </message>
    <message>
        <source>%1: stops.txt のあるフォルダーが %2 つあります</source>
        <translation>%1: %2 folders hold a stops.txt</translation>
    </message>
    <message>
        <source>%1 は普通のファイルではありません</source>
        <translation>%1 is not an ordinary file</translation>
    </message>
    <message>
        <source>%1 を開けません (%2)</source>
        <translation>cannot open %1 (%2)</translation>
    </message>
    <message>
        <source>%1 を読めません (%2)</source>
        <translation>cannot read %1 (%2)</translation>
    </message>
    <message>
        <source>%1: zip として開けません (%2)</source>
        <translation>%1: cannot open it as a zip (%2)</translation>
    </message>
    <message>
        <source>%1: stops.txt がありません (zip の直下にも、その中の 1 つのフォルダーにも)</source>
        <translation>%1: no stops.txt (neither at the top of the zip nor in one folder inside it)</translation>
    </message>
    <message>
        <source>%1: stops.txt が %2 か所にあります</source>
        <translation>%1: stops.txt is in %2 places</translation>
    </message>
    <message>
        <source>%1: zip の中の %2 を読めません</source>
        <translation>%1: cannot read %2 inside the zip</translation>
    </message>
    <message>
        <source>%1: zip の中の %2 を読めません (%3)</source>
        <translation>%1: cannot read %2 inside the zip (%3)</translation>
    </message>
    <message>
        <source>%1 がありません</source>
        <translation>%1 does not exist</translation>
    </message>
    <message>
        <source>%1: フォルダーを作れません</source>
        <translation>%1: cannot make the folder</translation>
    </message>
    <message>
        <source>空いている系統番号がありません</source>
        <translation>no free route number is left</translation>
    </message>
    <message>
        <source> (書きません)</source>
        <translation> (not written)</translation>
    </message>
    <message>
        <source>%1 を書けません (%2)</source>
        <translation>cannot write %1 (%2)</translation>
    </message>
    <message>
        <source>停留所名「%1」には Shift_JIS で書けない文字があり、「%2」として書きます</source>
        <translation>the stop name &quot;%1&quot; has characters Shift_JIS cannot hold and is written as &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 の系統 %2: 停留所が %3 あり、運賃表の上限 %4 を超えます</source>
        <translation>%1, route %2: %3 stops, more than the fare table&apos;s limit of %4</translation>
    </message>
    <message>
        <source>%1: 運賃の規則がどれも %2 円なので、全区間 %2 円の均一運賃としました</source>
        <translation>%1: every fare rule is %2 yen, so the whole route has a flat fare of %2 yen</translation>
    </message>
    <message>
        <source>%1 の系統 %2: 整理券番号が %3 必要で、表示器の %4 を超えます</source>
        <translation>%1, route %2: it needs %3 ticket numbers, more than the board&apos;s %4</translation>
    </message>
    <message>
        <source>運賃がありません: %1 → %2 (0 円にします)</source>
        <translation>no fare: %1 → %2 (made 0 yen)</translation>
    </message>
    <message>
        <source>ほかに %1 組の停留所の間に運賃がありません</source>
        <translation>%1 more pairs of stops have no fare</translation>
    </message>
    <message>
        <source>運賃 %1 円は書ける上限 %2 円を超えるので %2 円にしました</source>
        <translation>the fare of %1 yen is over the highest that can be written, %2 yen, and became %2 yen</translation>
    </message>
    <message>
        <source>最高 %1 円の運賃は 3 桁を超えます。表示器の「4 桁表示」で全桁が出ます</source>
        <translation>the highest fare, %1 yen, has more than 3 digits; the board&apos;s four-digit display shows them all</translation>
    </message>
    <message>
        <source>放送文「%1」には Shift_JIS で書けない文字があり、? にします</source>
        <translation>the announcement &quot;%1&quot; has characters Shift_JIS cannot hold, written as ?</translation>
    </message>
    <message>
        <source>便 %1 には時刻がないので、時刻表に入れません</source>
        <translation>trip %1 has no times and stays out of the timetable</translation>
    </message>
    <message>
        <source>%1 は普通のファイルではないので書けません</source>
        <translation>%1 is not an ordinary file and cannot be written</translation>
    </message>
    <message>
        <source>4 GiB を超えるファイルは読めません</source>
        <translation>files over 4 GiB cannot be read</translation>
    </message>
    <message>
        <source>行が多すぎます (上限 %1 行)</source>
        <translation>too many rows (the limit is %1)</translation>
    </message>
    <message>
        <source>中止しました</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <source>読み込みを中止しました</source>
        <translation>reading was cancelled</translation>
    </message>
    <message>
        <source>%1 が大きすぎます (1 ファイルの上限 %2 MiB)</source>
        <translation>%1 is too large (the limit for one file is %2 MiB)</translation>
    </message>
    <message>
        <source>%1 までのファイルが合わせて大きすぎます (合計の上限 %2 MiB)</source>
        <translation>the files up to %1 are too large together (the limit for all is %2 MiB)</translation>
    </message>
    <message>
        <source>%1: zip の中の %2 を開けません (%3)</source>
        <translation>%1: cannot open %2 inside the zip (%3)</translation>
    </message>
    <message>
        <source>%1 バイトのはずが %2 バイトで終わっています</source>
        <translation>it ends after %2 of its %1 bytes</translation>
    </message>
    <message>
        <source>%1 は普通のファイルでもフォルダーでもありません</source>
        <translation>%1 is neither an ordinary file nor a folder</translation>
    </message>
    <message>
        <source>%1: 読むにはメモリーが足りません</source>
        <translation>%1: not enough memory to read it</translation>
    </message>
    <message>
        <source>フィードに便がありません (trips.txt に行がありません)</source>
        <translation>the feed has no trips (trips.txt has no rows)</translation>
    </message>
    <message>
        <source>フィードの便に時刻がありません (stop_times.txt に便の行がありません)</source>
        <translation>the feed&apos;s trips have no times (stop_times.txt has no rows for them)</translation>
    </message>
    <message>
        <source>時刻表が上限 %1 MiB を超えるので、遅い方の %2 便を入れません (%3%4)</source>
        <translation>the timetable would pass its limit of %1 MiB, so the latest %2 trips stay out of it (%3%4)</translation>
    </message>
    <message>
        <source>route_id %1 のパターン %2</source>
        <translation>route_id %1, pattern %2</translation>
    </message>
    <message>
        <source>系統 %1 はもうあります</source>
        <translation>route %1 already exists</translation>
    </message>
    <message>
        <source>パターンが %1 あり、空いている系統番号 %2 に入りません (系統番号は 1〜%3)</source>
        <translation>%1 patterns do not fit into the %2 free route numbers (route numbers go from 1 to %3)</translation>
    </message>
    <message>
        <source>書ける系統がありません (どのパターンも書けません)</source>
        <translation>no route can be written (every pattern is refused)</translation>
    </message>
    <message>
        <source>系統 %1 (%2): %3</source>
        <translation>route %1 (%2): %3</translation>
    </message>
    <message>
        <source>運賃 %1 円は書ける上限 %2 円を超えるので %2 円にしました (表示器に出るのは 4 桁まで)</source>
        <translation>the fare of %1 yen is over the highest that can be written, %2 yen, and became %2 yen (the board shows four digits at most)</translation>
    </message>
    <message>
        <source>最高 %1 円の運賃は表示器の 4 桁を超え、全桁は出ません</source>
        <translation>the highest fare, %1 yen, has more digits than the board&apos;s four and is not shown whole</translation>
    </message>
    <message>
        <source>便 %1 は停留所 %2 に時刻がないので、時刻表に入れません</source>
        <translation>trip %1 has no time at the stop %2 and is left out of the timetable</translation>
    </message>
    <message>
        <source>便 %1 は停留所 %2 で着く前に発車するので、時刻表に入れません</source>
        <translation>trip %1 leaves the stop %2 before it arrives there and is left out of the timetable</translation>
    </message>
    <message>
        <source>便 %1 は停留所 %2 で前の停留所の発車より前に着くので、時刻表に入れません</source>
        <translation>trip %1 arrives at the stop %2 before it leaves the stop before and is left out of the timetable</translation>
    </message>
    <message>
        <source>%1 の系統 %2: 停留所が 1 つだけで、走る区間がありません</source>
        <translation>%1, route %2: only one stop, nothing to ride</translation>
    </message>
    <message>
        <source>列 %1 が 2 度あります</source>
        <translation>the column %1 is there twice</translation>
    </message>
    <message>
        <source>名前の中の制御文字 (タブ、改行など) を空白にしました (このファイルで %1 か所)</source>
        <translation>control characters in names (tabs, line ends, …) made spaces (%1 in this file)</translation>
    </message>
    <message>
        <source>時刻 %1 は H:MM:SS ではありません</source>
        <translation>the time %1 is not H:MM:SS</translation>
    </message>
    <message>
        <source>時刻 %1 に秒がないので %1:00 と読みます (このファイルの秒のない時刻はみな同じです)</source>
        <translation>the time %1 has no seconds and is read as %1:00 (as is every such time of this file)</translation>
    </message>
    <message>
        <source> (agency.txt は会社名だけに使うので、会社名なしで続けます)</source>
        <translation> (agency.txt is read only for the operator&apos;s name: going on without it)</translation>
    </message>
    <message>
        <source>親の停留所 %1 が stops.txt にないので、この停留所の名前のままにします</source>
        <translation>the parent station %1 is not in stops.txt: the stop keeps its own name</translation>
    </message>
    <message>
        <source>parent_station が輪になっています: %1</source>
        <translation>parent_station goes round in a circle: %1</translation>
    </message>
    <message>
        <source>stop_name が空で、名前を借りる親の駅もありません</source>
        <translation>stop_name is empty and there is no parent station to take the name of</translation>
    </message>
    <message>
        <source>便 %1 の stop_sequence %2 が 2 度あります</source>
        <translation>trip %1 has stop_sequence %2 twice</translation>
    </message>
    <message>
        <source>start_time が空です</source>
        <translation>start_time is empty</translation>
    </message>
    <message>
        <source>end_time が空です</source>
        <translation>end_time is empty</translation>
    </message>
    <message>
        <source>headway_secs が 1 以上の整数ではありません</source>
        <translation>headway_secs is not a whole number of 1 or more</translation>
    </message>
    <message>
        <source>frequencies.txt の便が %1 を超えます</source>
        <translation>frequencies.txt makes more than %1 trips</translation>
    </message>
    <message>
        <source>便 %1 は最初の停留所に時刻がないので、frequencies.txt の便を作れません</source>
        <translation>trip %1 has no time at its first stop, so frequencies.txt cannot repeat it</translation>
    </message>
    <message>
        <source>frequencies.txt から作った便 %1 が trips.txt にもあります</source>
        <translation>the trip %1 made from frequencies.txt is in trips.txt too</translation>
    </message>
    <message>
        <source>運賃 %1 は整数ではないので %2 にします</source>
        <translation>the fare %1 is not a whole number and is rounded to %2</translation>
    </message>
    <message>
        <source>運賃の通貨が円 (JPY) ではなく %1 です。金額の数をそのまま表示器に出します</source>
        <translation>the fares are in %1, not in yen (JPY): the board shows their numbers as they are</translation>
    </message>
    <message>
        <source> (ほかに %1 件の運賃を同じく四捨五入します)</source>
        <translation> (%1 more fares rounded the same way)</translation>
    </message>
</context>
<context>
    <name>GtfsImportDialog</name>
    <message>
        <source>GTFS-JP から路線を作る</source>
        <translation>Make a Route from GTFS-JP</translation>
    </message>
    <message>
        <source>フォルダーを開く...</source>
        <translation>Open Folder...</translation>
    </message>
    <message>
        <source>zip を開く...</source>
        <translation>Open Zip...</translation>
    </message>
    <message>
        <source>絞り込み (系統名、停留所名、route_id)</source>
        <translation>Filter (route name, stop name, route_id)</translation>
    </message>
    <message>
        <source>route_id</source>
        <translation>route_id</translation>
    </message>
    <message>
        <source>パターン</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>停留所</source>
        <translation>Stops</translation>
    </message>
    <message>
        <source>便</source>
        <translation>Trips</translation>
    </message>
    <message>
        <source>始点</source>
        <translation>First stop</translation>
    </message>
    <message>
        <source>終点</source>
        <translation>Last stop</translation>
    </message>
    <message>
        <source>系統名</source>
        <translation>Route name</translation>
    </message>
    <message>
        <source>フィードを開き、パターンを選ぶと、作られる路線がここに出ます。</source>
        <translation>Open a feed and choose a pattern: the route it makes shows here.</translation>
    </message>
    <message>
        <source>系統番号:</source>
        <translation>Route number:</translation>
    </message>
    <message>
        <source>書き込んで系統に入れる</source>
        <translation>Write and Key In the Route</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>運賃データ: %1
放送用データ: %2</source>
        <translation>Fare data: %1
Announcement data: %2</translation>
    </message>
    <message>
        <source>GTFS-JP フィードのフォルダー</source>
        <translation>Folder of a GTFS-JP Feed</translation>
    </message>
    <message>
        <source>GTFS-JP フィードの zip</source>
        <translation>Zip of a GTFS-JP Feed</translation>
    </message>
    <message>
        <source>zip ファイル (*.zip)</source>
        <translation>Zip files (*.zip)</translation>
    </message>
    <message>
        <source>%1 を読んでいます...</source>
        <translation>Reading %1...</translation>
    </message>
    <message>
        <source>読めません: %1</source>
        <translation>Cannot read: %1</translation>
    </message>
    <message>
        <source>%1: %2 の %3 系統、%4 パターン。パターンを選んでください。</source>
        <translation>%1: %3 routes of %2, %4 patterns. Choose a pattern.</translation>
    </message>
    <message>
        <source>フィード</source>
        <translation>the feed</translation>
    </message>
    <message>
        <source>この路線は書けません: %1</source>
        <translation>This route cannot be written: %1</translation>
    </message>
    <message>
        <source>%1 停留所、整理券番号 1〜%2</source>
        <translation>%1 stops, ticket numbers 1 to %2</translation>
    </message>
    <message>
        <source>%1	整理券 %2	%3</source>
        <translation>%1	ticket %2	%3</translation>
    </message>
    <message>
        <source>警告:</source>
        <translation>Warnings:</translation>
    </message>
    <message>
        <source>系統 %1 を書き直しています...</source>
        <translation>Rewriting route %1...</translation>
    </message>
    <message>
        <source>系統 %1 を書いています...</source>
        <translation>Writing route %1...</translation>
    </message>
    <message>
        <source>書けませんでした: %1</source>
        <translation>Could not write: %1</translation>
    </message>
    <message>
        <source>系統 %1 を書きました。集中操作盤に系統 %1・区間 1 を入れたので、「リセット」で始まります。</source>
        <translation>Route %1 is written and keyed into the control panel as route %1, section 1: press &quot;Reset&quot; to begin.</translation>
    </message>
    <message>
        <source>%1: 読めません (%2)</source>
        <translation>%1: cannot read it (%2)</translation>
    </message>
    <message>
        <source>読み込みが途中で止まりました</source>
        <translation>reading stopped half way</translation>
    </message>
    <message>
        <source>系統 %1 はもうあります。置き換えますか？
「いいえ」なら空いている系統 %2 に書きます。</source>
        <translation>Route %1 already exists. Replace it?
&quot;No&quot; writes it as the free route %2.</translation>
    </message>
    <message>
        <source>系統 %1 はもうあります。置き換えますか？</source>
        <translation>Route %1 already exists. Replace it?</translation>
    </message>
    <message>
        <source>書き込みが途中で止まりました</source>
        <translation>writing stopped half way</translation>
    </message>
    <message>
        <source>	(のりばの名前)</source>
        <translation>	(a platform&apos;s name)</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>メトリカZir4</source>
        <translation>Metrica Zir4</translation>
    </message>
</context>
<context>
    <name>Metrica</name>
    <message>
        <source>設定ファイル %1 を一部読めませんでした。
%2

読めなかった設定は既定の値で続けます。元のファイルは終了するときに %1%3 として残します。</source>
        <translation>Part of the settings file %1 could not be read.
%2

The settings that could not be read keep their defaults. The original file is kept as %1%3 when the program quits.</translation>
    </message>
    <message>
        <source>便「%1」がありません</source>
        <translation>There is no trip &quot;%1&quot;</translation>
    </message>
    <message>
        <source>便「%1」には停留所が二つ以上要ります</source>
        <translation>Trip &quot;%1&quot; needs two stops or more</translation>
    </message>
    <message>
        <source>系統 %1 をリセットできませんでした</source>
        <translation>Route %1 could not be reset</translation>
    </message>
    <message>
        <source>表示器の大きさ %1 は画面 (%2 × %3) に収まらないため、画面に合わせます。</source>
        <translation>The board at %1 does not fit the screen (%2 × %3): it is fitted to the screen.</translation>
    </message>
</context>
<context>
    <name>MissingRoute</name>
    <message>
        <source>探したファイル: %1 (このフォルダーに系統はありません。サンプル路線は %2 にあります)</source>
        <translation>File looked for: %1 (this folder holds no route; the sample routes are in %2)</translation>
    </message>
    <message>
        <source>探したファイル: %1</source>
        <translation>File looked for: %1</translation>
    </message>
</context>
<context>
    <name>PanelKeys</name>
    <message>
        <source>テンキー %1</source>
        <translation>Keypad %1</translation>
    </message>
    <message>
        <source>キー：%1</source>
        <translation>Key: %1</translation>
    </message>
    <message>
        <source>、</source>
        <comment>between key names</comment>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>画面 (ディスプレイ) が見つかりません。デスクトップの中で起動するか、DISPLAY を設定してください。</source>
        <translation>No display was found. Start the program on a desktop, or set DISPLAY.</translation>
    </message>
</context>
<context>
    <name>PluginSettings</name>
    <message>
        <source>---&gt; 可能</source>
        <translation>---&gt; yes</translation>
    </message>
    <message>
        <source>---&gt; 不可</source>
        <translation>---&gt; no</translation>
    </message>
    <message>
        <source>日付の印字 %1</source>
        <translation>Prints the date %1</translation>
    </message>
    <message>
        <source>時刻の印字 %1</source>
        <translation>Prints the time %1</translation>
    </message>
    <message>
        <source>系統番号の印字 %1</source>
        <translation>Prints the route number %1</translation>
    </message>
    <message>
        <source>停名の印字 %1</source>
        <translation>Prints the stop name %1</translation>
    </message>
    <message>
        <source>バーコード印字 %1</source>
        <translation>Prints barcodes %1</translation>
    </message>
    <message>
        <source>バーコード本数 ---&gt; %1</source>
        <translation>Barcodes ---&gt; %1</translation>
    </message>
    <message>
        <source>バーコード系統方式 %1</source>
        <translation>Barcode route scheme %1</translation>
    </message>
    <message>
        <source>---&gt; 連番式</source>
        <translation>---&gt; serial numbers</translation>
    </message>
    <message>
        <source>---&gt; 系統番号＋往復フラグ</source>
        <translation>---&gt; route number + direction flag</translation>
    </message>
    <message>
        <source>設定可能な系統範囲 ---&gt; 1 ～ %1</source>
        <translation>Routes it can take ---&gt; 1 to %1</translation>
    </message>
    <message>
        <source>停留所認識範囲 ---&gt; %1 ～ %2</source>
        <translation>Stops it knows ---&gt; %1 to %2</translation>
    </message>
    <message>
        <source>社名切り替え:%1</source>
        <translation>Company names %1</translation>
    </message>
    <message>
        <source>指定したファイルはプラグインでないか、内容が不正です</source>
        <translation>The chosen file is not a plug-in, or its contents are not valid</translation>
    </message>
    <message>
        <source>プラグインロードエラー</source>
        <translation>Plug-in Load Error</translation>
    </message>
    <message>
        <source>整理券プラグイン(*.4SP)</source>
        <translation>Ticket plug-ins (*.4SP)</translation>
    </message>
    <message>
        <source>プラグインの選択</source>
        <translation>Choose a Plug-in</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>運行...</source>
        <translation>Run Timetable...</translation>
    </message>
</context>
<context>
    <name>QtSupportLibrary</name>
    <message>
        <source>バージョン情報</source>
        <translation>Version Information</translation>
    </message>
    <message>
        <source>日付の選択</source>
        <translation>Choose a Date</translation>
    </message>
</context>
<context>
    <name>RouteController</name>
    <message>
        <source>系統がまだリセットされていません</source>
        <translation>No route has been reset yet</translation>
    </message>
    <message>
        <source>音声放送を使えません</source>
        <translation>The announcements cannot be used</translation>
    </message>
    <message>
        <source>表示が消去されています</source>
        <translation>The display is cleared</translation>
    </message>
    <message>
        <source>指定した系統のデータがありません...</source>
        <translation>There is no data for that route...</translation>
    </message>
    <message>
        <source>指定した系統はデータの数が0(未登録)の可能性があります...</source>
        <translation>That route may have no stops (not entered yet)...</translation>
    </message>
    <message>
        <source>指定した区間はデータの数よりも多いです...<byte value="xd"/>
  解決法：正しい区間を入力して下さい.</source>
        <translation>That section lies beyond the route&apos;s stops...<byte value="xd"/>
  Remedy: enter a correct section.</translation>
    </message>
    <message>
        <source>停留所の件数が %1 です (1〜%2 のはずです)</source>
        <translation>The stop count is %1 (it should be 1 to %2)</translation>
    </message>
</context>
<context>
    <name>SpeechAdjustDialog</name>
    <message>
        <source>標準</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>声の種類：</source>
        <translation>Voice:</translation>
    </message>
    <message>
        <source>速さ：</source>
        <translation>Rate:</translation>
    </message>
    <message>
        <source>高さ：</source>
        <translation>Pitch:</translation>
    </message>
    <message>
        <source>音量：</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>試聴</source>
        <translation>Listen</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Timetable</name>
    <message>
        <source>%1 行目, %2 列目: %3</source>
        <translation>line %1, column %2: %3</translation>
    </message>
    <message>
        <source>%1 行目: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>見出し行に列「%1」がありません</source>
        <translation>the header line has no column &quot;%1&quot;</translation>
    </message>
    <message>
        <source>trip_id が空です</source>
        <translation>trip_id is empty</translation>
    </message>
    <message>
        <source>stop_index は 1〜301 の整数です</source>
        <translation>stop_index is an integer from 1 to 301</translation>
    </message>
    <message>
        <source>時刻は HH:MM:SS です</source>
        <translation>times are HH:MM:SS</translation>
    </message>
    <message>
        <source>発車が到着より前です</source>
        <translation>the departure is before the arrival</translation>
    </message>
    <message>
        <source>stop_index は便ごとに増えていく順に並べます</source>
        <translation>stop_index must rise within each trip</translation>
    </message>
    <message>
        <source>前の停留所の発車より前に着いています</source>
        <translation>it arrives before the departure from the stop before</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>not an ordinary file</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>stop_index %1 は系統の停留所の数 (%2) を超えます</source>
        <translation>stop_index %1 is beyond the route&apos;s %2 stops</translation>
    </message>
    <message>
        <source>stop_sequence は 0 以上の整数です</source>
        <translation>stop_sequence is a whole number of 0 or more</translation>
    </message>
    <message>
        <source>読むのを取りやめました</source>
        <translation>Reading was given up</translation>
    </message>
</context>
<context>
    <name>TripList</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>系統 %1 には時刻表 (%2) がありません</source>
        <translation>Route %1 has no timetable (%2)</translation>
    </message>
    <message>
        <source>%1: 全 %2 便は多すぎるので、発車順に最初の %3 便だけを一覧にしました</source>
        <translation>%1: %2 trips are too many: the first %3 by departure are listed</translation>
    </message>
</context>
<context>
    <name>TripRunner</name>
    <message>
        <source>手動操作のため一時停止しました</source>
        <translation>Paused for a manual step</translation>
    </message>
    <message>
        <source>終点 %1 %2 着</source>
        <translation>Terminus %1, arriving %2</translation>
    </message>
    <message>
        <source>次は %1 %2 着</source>
        <translation>Next: %1, arriving %2</translation>
    </message>
    <message>
        <source>停止中</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>終点に着きました</source>
        <translation>Arrived at the terminus</translation>
    </message>
    <message>
        <source>一時停止中</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>%1 発車 (%2 倍速)</source>
        <translation>Departing %1 (%2× speed)</translation>
    </message>
    <message>
        <source>運行中 (%1 倍速)</source>
        <translation>Running (%1× speed)</translation>
    </message>
    <message>
        <source>ステップの遅れ: 中央値 %1 ms, 最大 %2 ms</source>
        <translation>Step lateness: median %1 ms, worst %2 ms</translation>
    </message>
</context>
<context>
    <name>VbError</name>
    <message>
        <source>オーバーフローしました。</source>
        <translation>Overflow.</translation>
    </message>
    <message>
        <source>インデックスが有効範囲にありません。</source>
        <translation>Subscript out of range.</translation>
    </message>
    <message>
        <source>型が一致しません。</source>
        <translation>Type mismatch.</translation>
    </message>
    <message>
        <source>ファイル名または番号が不正です。</source>
        <translation>Bad file name or number.</translation>
    </message>
    <message>
        <source>ファイルが見つかりません。</source>
        <translation>File not found.</translation>
    </message>
    <message>
        <source>デバイス I/O エラーです。</source>
        <translation>Device I/O error.</translation>
    </message>
    <message>
        <source>ディスクの空き容量が不足しています。</source>
        <translation>Disk full.</translation>
    </message>
    <message>
        <source>ファイルにこれ以上データがありません。</source>
        <translation>Input past end of file.</translation>
    </message>
    <message>
        <source>書き込みできません。</source>
        <translation>Permission denied.</translation>
    </message>
    <message>
        <source>パス名が無効です。</source>
        <translation>Path/File access error.</translation>
    </message>
    <message>
        <source>パスが見つかりません。</source>
        <translation>Path not found.</translation>
    </message>
    <message>
        <source>プロパティの値が不正です。</source>
        <translation>Invalid property value.</translation>
    </message>
    <message>
        <source>ピクチャが不正です。</source>
        <translation>Invalid picture.</translation>
    </message>
    <message>
        <source>アプリケーション定義またはオブジェクト定義のエラーです。</source>
        <translation>Application-defined or object-defined error.</translation>
    </message>
</context>
<context>
    <name>WideFares</name>
    <message>
        <source>停留所 %1「%2」の運賃 %3 円は 3 桁を超え、上の桁が欠けて表示されます。オプションの「運賃を4桁で表示する」で全桁が出ます</source>
        <translation>The fare of %3 yen at stop %1 &quot;%2&quot; has more than three digits and shows without its higher ones. The option &quot;Four-digit fares&quot; shows them all</translation>
    </message>
</context>
<context>
    <name>frmCtl</name>
    <message>
        <source>集中操作盤</source>
        <translation>Control Panel</translation>
    </message>
    <message>
        <source>音合使用不可</source>
        <translation>No speech</translation>
    </message>
    <message>
        <source>調整</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>戻し</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>送り</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>整理券プレビューを開きます</source>
        <translation>Shows the ticket preview</translation>
    </message>
    <message>
        <source>設定...</source>
        <translation>Setup...</translation>
    </message>
    <message>
        <source>深夜料金</source>
        <translation>Late night</translation>
    </message>
    <message>
        <source>ｽｸﾛｰﾙ間隔</source>
        <translation>Scroll wait</translation>
    </message>
    <message>
        <source>ｽｸﾛｰﾙ速度</source>
        <translation>Scroll rate</translation>
    </message>
    <message>
        <source>バックライト</source>
        <translation>Backlight</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>表示消去</source>
        <translation>Clear display</translation>
    </message>
    <message>
        <source>データ送り</source>
        <translation>Next stop</translation>
    </message>
    <message>
        <source>データ戻し</source>
        <translation>Prev. stop</translation>
    </message>
    <message>
        <source>系統</source>
        <comment>keypad key</comment>
        <translation>Rte</translation>
    </message>
    <message>
        <source>区間</source>
        <comment>keypad key</comment>
        <translation>Sect.</translation>
    </message>
    <message>
        <source>リセット</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>区間</source>
        <translation>Sec.</translation>
    </message>
    <message>
        <source>系&#x3000;統</source>
        <translation>Route</translation>
    </message>
    <message>
        <source>系統設定</source>
        <translation>Set Route</translation>
    </message>
    <message>
        <source>整理券プレビュー</source>
        <translation>Ticket preview</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>メトリカシステム - 型番:</source>
        <translation>Metrica System - Model: </translation>
    </message>
    <message>
        <source>型番：</source>
        <translation>Model: </translation>
    </message>
    <message>
        <source>バージョン：</source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>配布元：メトリカZir4 プロジェクト</source>
        <translation>Distributed by: the Metrica Zir4 project</translation>
    </message>
    <message>
        <source>開発：メトリカZir4 開発チーム (C) %1</source>
        <translation>Developed by: the Metrica Zir4 team (C) %1</translation>
    </message>
    <message>
        <source>整理券プレビューを隠します</source>
        <translation>Hides the ticket preview</translation>
    </message>
    <message>
        <source>メトリカを終了しますか？</source>
        <translation>Quit Metrica?</translation>
    </message>
    <message>
        <source>メトリカの終了確認</source>
        <translation>Quit Metrica</translation>
    </message>
</context>
<context>
    <name>frmOption</name>
    <message>
        <source>オプション</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>運賃データと&#x3000;放送用データ</source>
        <translation>Fares and scripts</translation>
    </message>
    <message>
        <source>パネルと整理券番号表示</source>
        <translation>Panel and ticket numbers</translation>
    </message>
    <message>
        <source>デジタル部品と情報用数字</source>
        <translation>Digits and information numbers</translation>
    </message>
    <message>
        <source>停名の設定</source>
        <translation>Stop names</translation>
    </message>
    <message>
        <source>サウンド</source>
        <translation>Sounds</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;整理券&#x3000;&#x3000;&#x3000;プレビュー</source>
        <translation>Ticket preview</translation>
    </message>
    <message>
        <source>運賃データと放送用データ</source>
        <translation>Fare data and announcement data</translation>
    </message>
    <message>
        <source>サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）</source>
        <translation>Sounds (leave the file name empty for any sound you do not want)</translation>
    </message>
    <message>
        <source>整理券プレビュー</source>
        <translation>Ticket preview</translation>
    </message>
    <message>
        <source>運賃データ(*.hy3)のあるフォルダー：</source>
        <translation>Folder of the fare data (*.hy3):</translation>
    </message>
    <message>
        <source>放送用データ(*****Tp.csv)のあるフォルダー：</source>
        <translation>Folder of the announcement data (*****Tp.csv):</translation>
    </message>
    <message>
        <source>上記運賃データの場所をエクスプローラで開く</source>
        <translation>Open the fare data folder above</translation>
    </message>
    <message>
        <source>上記放送用データの場所をエクスプローラで開く</source>
        <translation>Open the announcement data folder above</translation>
    </message>
    <message>
        <source>整理券番号自動表示機能を使用</source>
        <translation>Show the ticket numbers automatically</translation>
    </message>
    <message>
        <source>※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。</source>
        <translation>* Turn the box above OFF when the numbers are drawn on your user panel itself.</translation>
    </message>
    <message>
        <source>整理券番号のバックライトカラー(文字色)</source>
        <translation>Ticket number colour per backlight</translation>
    </message>
    <message>
        <source>OFF：</source>
        <translation>OFF:</translation>
    </message>
    <message>
        <source>ON1：</source>
        <translation>ON1:</translation>
    </message>
    <message>
        <source>ON2：</source>
        <translation>ON2:</translation>
    </message>
    <message>
        <source>整理券番号表示設定</source>
        <translation>Ticket number style</translation>
    </message>
    <message>
        <source>数字が1桁の番号は頭に0を付け足す</source>
        <translation>Put a 0 before one-digit numbers</translation>
    </message>
    <message>
        <source>本体パネル</source>
        <translation>Board panel</translation>
    </message>
    <message>
        <source>内蔵しているパネルを自動で割り当てる</source>
        <translation>Use the stock panels</translation>
    </message>
    <message>
        <source>個別に設定する</source>
        <translation>Choose each one</translation>
    </message>
    <message>
        <source>バックライトOFF時の画像：</source>
        <translation>Picture with the backlight OFF:</translation>
    </message>
    <message>
        <source>ON1の画像：</source>
        <translation>Picture at ON1:</translation>
    </message>
    <message>
        <source>ON2の画像：</source>
        <translation>Picture at ON2:</translation>
    </message>
    <message>
        <source>内蔵</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>ユーザーパネル</source>
        <translation>User panel</translation>
    </message>
    <message>
        <source>※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きいパネルの場合、はみ出た部分（右・下）が切り取られます。逆に小さいパネルの場合は左上から表示され、余白部分はグレーになりますのでご注意ください。</source>
        <translation>* Use a picture made for the current model as a user panel. A larger picture is cut off at the right and bottom; a smaller one is shown from the top left, and the space left over stays grey.</translation>
    </message>
    <message>
        <source>デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）</source>
        <translation>Digit colours (a clock, when there is one, takes the same colours)</translation>
    </message>
    <message>
        <source>背景色：</source>
        <translation>Background:</translation>
    </message>
    <message>
        <source>未発光時の文字色：</source>
        <translation>Unlit segments:</translation>
    </message>
    <message>
        <source>発光時の文字色：</source>
        <translation>Lit segments:</translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>情報用数字の設定</source>
        <translation>Information numbers</translation>
    </message>
    <message>
        <source>停留所の順番（区間・個数）を、&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;  コマ目に表示する。</source>
        <translation>Show the stop&apos;s number (section, count) in cell　　　　　　  .</translation>
    </message>
    <message>
        <source>整理券番号を、  &#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;コマ目に表示する。</source>
        <translation>Show the ticket number in cell  　　　　　　.</translation>
    </message>
    <message>
        <source>系統番号を、  &#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;コマ目に表示する。</source>
        <translation>Show the route number in cell  　　　　　　.</translation>
    </message>
    <message>
        <source>データの&#x3000;&#x3000;&#x3000;  &#x3000;&#x3000;&#x3000;&#x3000;&#x3000;列目の値を、  &#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;コマ目に表示する。</source>
        <translation>Show data column　　　  　　　　　in cell  　　　　　　.</translation>
    </message>
    <message>
        <source>0から数える</source>
        <translation>Count from 0</translation>
    </message>
    <message>
        <source>デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。また、これら情報用数字は運賃の表示よりも優先されます。</source>
        <translation>Double-click a digit part to set its digit shift and zero fill. These information numbers take the place of the fares they cover.</translation>
    </message>
    <message>
        <source>文字色：</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>フォントオプション：</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>ゴシック体</source>
        <translation>Gothic</translation>
    </message>
    <message>
        <source>明朝体</source>
        <translation>Mincho</translation>
    </message>
    <message>
        <source>漢字はゴシック、それ以外は明朝</source>
        <translation>Kanji in Gothic, the rest in Mincho</translation>
    </message>
    <message>
        <source>漢字は明朝、それ以外はゴシック</source>
        <translation>Kanji in Mincho, the rest in Gothic</translation>
    </message>
    <message>
        <source>英数字はゴシック、それ以外は明朝</source>
        <translation>Letters and digits in Gothic, the rest in Mincho</translation>
    </message>
    <message>
        <source>太字（表示の不具合はサポート対象外）</source>
        <translation>Bold (display faults in bold are not supported)</translation>
    </message>
    <message>
        <source>系統設定時のサウンド：</source>
        <translation>Sound on route entry:</translation>
    </message>
    <message>
        <source>リセット時のサウンド：</source>
        <translation>Sound on reset:</translation>
    </message>
    <message>
        <source>送り・戻し時のサウンド...</source>
        <translation>Step sounds...</translation>
    </message>
    <message>
        <source>放送前のサウンド...</source>
        <translation>Announcement sounds...</translation>
    </message>
    <message>
        <source>送り・戻し時のサウンド</source>
        <translation>Sounds when stepping forward or back</translation>
    </message>
    <message>
        <source>放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。</source>
        <translation>Sounds before an announcement: * only of use with spoken announcements</translation>
    </message>
    <message>
        <source>「1」の場合</source>
        <translation>For &quot;1&quot;:</translation>
    </message>
    <message>
        <source>「2」の場合</source>
        <translation>For &quot;2&quot;:</translation>
    </message>
    <message>
        <source>「3」の場合</source>
        <translation>For &quot;3&quot;:</translation>
    </message>
    <message>
        <source>再生方法</source>
        <translation>Playback</translation>
    </message>
    <message>
        <source>同期再生(サウンドが完全に再生された後で運賃切り替え)</source>
        <translation>Synchronous (the fares change once the sound has played to its end)</translation>
    </message>
    <message>
        <source>非同期再生(サウンドを再生しながら運賃切り替え)</source>
        <translation>Asynchronous (the fares change while the sound plays)</translation>
    </message>
    <message>
        <source>常に右記のサウンドを鳴らす</source>
        <translation>Always play this sound:</translation>
    </message>
    <message>
        <source>運賃データ(*.hy3)の特定の列のデータから判断して、以下の指定したサウンドを鳴らす（指定した列のデータの内容が1～3以外の場合はサウンドは鳴りません）</source>
        <translation>Pick the sound below by a column of the fare data (*.hy3) (no sound plays when that column holds anything but 1 to 3)</translation>
    </message>
    <message>
        <source>運賃データの                        &#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;列目                     のデータが、</source>
        <translation>When column                        　　　　　　　　　of the fare data holds</translation>
    </message>
    <message>
        <source>同期再生(サウンドが完全に再生された後で放送開始)</source>
        <translation>Synchronous (the announcement starts once the sound has played to its end)</translation>
    </message>
    <message>
        <source>非同期再生(サウンドを再生しながら放送開始)</source>
        <translation>Asynchronous (the announcement starts while the sound plays)</translation>
    </message>
    <message>
        <source>放送データ(*.Tp.csv)内のフラグから判断して、以下の指定したサウンドを鳴らす（フラグの内容が1～3以外の場合はサウンドは鳴りません）</source>
        <translation>Pick the sound below by the flag in the announcement data (*.Tp.csv) (no sound plays when the flag is anything but 1 to 3)</translation>
    </message>
    <message>
        <source>「放送前のサウンド」再生時は、停名のスクロールが停止することがありますので、あらかじめご了承ください。</source>
        <translation>Please note that the stop name may stop scrolling while a sound before an announcement plays.</translation>
    </message>
    <message>
        <source>整理券プレビュー機能を使用する</source>
        <translation>Use the ticket preview</translation>
    </message>
    <message>
        <source>整理券プラグイン設定</source>
        <translation>Ticket plug-in</translation>
    </message>
    <message>
        <source>整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）：</source>
        <translation>Ticket plug-in (leave it empty when you do not use the ticket preview):</translation>
    </message>
    <message>
        <source>上記プラグインのプロパティ：</source>
        <translation>What the plug-in can do:</translation>
    </message>
    <message>
        <source>上記プラグインの特記事項：</source>
        <translation>Notes of the plug-in:</translation>
    </message>
    <message>
        <source>日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）</source>
        <translation>Date (used when the ticket plug-in prints a date)</translation>
    </message>
    <message>
        <source>システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）</source>
        <translation>System date (updated with every ticket printed; the default)</translation>
    </message>
    <message>
        <source>システムの日付を使用（系統設定した時点の日付を保持）</source>
        <translation>System date (kept from the moment the route is set)</translation>
    </message>
    <message>
        <source>系統設定した際の日付が保持され、日付が途中で変わっても次回系統設定するまで整理券の日付変更を行いません。</source>
        <translation>The date of the route entry is kept: tickets keep it until the next route entry, even when the day changes on the way.</translation>
    </message>
    <message>
        <source>右記の日付に固定</source>
        <translation>Fixed to this date:</translation>
    </message>
    <message>
        <source>日付選択...</source>
        <translation>Choose...</translation>
    </message>
    <message>
        <source>1,2,3... 32 （既定の表示）</source>
        <translation>1,2,3... 32 (default)</translation>
    </message>
    <message>
        <source>「なし」、1,2... 31</source>
        <translation>&quot;なし&quot; (none), 1,2... 31</translation>
    </message>
    <message>
        <source>「なし」、2,3... 32</source>
        <translation>&quot;なし&quot; (none), 2,3... 32</translation>
    </message>
    <message>
        <source>「無券」、1,2... 31</source>
        <translation>&quot;無券&quot; (no ticket), 1,2... 31</translation>
    </message>
    <message>
        <source>「無券」、2,3... 32</source>
        <translation>&quot;無券&quot; (no ticket), 2,3... 32</translation>
    </message>
    <message>
        <source>「券なし」、1,2... 31</source>
        <translation>&quot;券なし&quot; (no ticket), 1,2... 31</translation>
    </message>
    <message>
        <source>「券なし」、2,3... 32</source>
        <translation>&quot;券なし&quot; (no ticket), 2,3... 32</translation>
    </message>
    <message>
        <source>「券無し」、1,2... 31</source>
        <translation>&quot;券無し&quot; (no ticket), 1,2... 31</translation>
    </message>
    <message>
        <source>「券無し」、2,3... 32</source>
        <translation>&quot;券無し&quot; (no ticket), 2,3... 32</translation>
    </message>
    <message>
        <source>(無地)、1,2... 31</source>
        <translation>(blank), 1,2... 31</translation>
    </message>
    <message>
        <source>(無地)、2,3... 32</source>
        <translation>(blank), 2,3... 32</translation>
    </message>
    <message>
        <source>Waveサウンド(*.wav)</source>
        <translation>Wave sound (*.wav)</translation>
    </message>
    <message>
        <source>MP3サウンド(*.mp3)</source>
        <translation>MP3 sound (*.mp3)</translation>
    </message>
    <message>
        <source>MIDIシーケンス(*.mid)</source>
        <translation>MIDI sequence (*.mid)</translation>
    </message>
    <message>
        <source>ビットマップ(*.bmp)</source>
        <translation>Bitmap (*.bmp)</translation>
    </message>
    <message>
        <source>GIF画像(*.gif)</source>
        <translation>GIF picture (*.gif)</translation>
    </message>
    <message>
        <source>JPEG画像(*.jpg)</source>
        <translation>JPEG picture (*.jpg)</translation>
    </message>
    <message>
        <source>フォルダーを選択してください</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>サウンドの選択</source>
        <translation>Choose a Sound</translation>
    </message>
    <message>
        <source>パネル画像の選択</source>
        <translation>Choose a Panel Picture</translation>
    </message>
    <message>
        <source>背景色：</source>
        <comment>stop names</comment>
        <translation>Ground:</translation>
    </message>
    <message>
        <source>GTFS-JP から路線を作る...</source>
        <translation>Make a Route from GTFS-JP...</translation>
    </message>
    <message>
        <source>公開されているバス情報 (GTFS-JP) のフォルダーか zip から、運賃データと放送用データを作ります。フィードを表示器や集中操作盤にドロップしても開けます。</source>
        <translation>Makes fare data and announcement data from the folder or zip of a published GTFS-JP bus feed. A feed dropped on the board or the control panel opens too.</translation>
    </message>
    <message>
        <source>画像ファイル(*.bmp *.gif *.jpg *.jpeg)</source>
        <translation>Pictures (*.bmp *.gif *.jpg *.jpeg)</translation>
    </message>
</context>
<context>
    <name>frmTrip</name>
    <message>
        <source>運行</source>
        <translation>Timetable Run</translation>
    </message>
    <message>
        <source>発車</source>
        <translation>Departs</translation>
    </message>
    <message>
        <source>行先</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>便</source>
        <translation>Trip</translation>
    </message>
    <message>
        <source>運行日</source>
        <translation>Service days</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>系統が入力されていません</source>
        <translation>No route has been keyed in</translation>
    </message>
    <message>
        <source>時刻表 %1 を読めません: %2</source>
        <translation>Cannot read the timetable %1: %2</translation>
    </message>
    <message>
        <source>系統 %1 には時刻表 (%2) がありません</source>
        <translation>Route %1 has no timetable (%2)</translation>
    </message>
    <message>
        <source>系統 %1 の便</source>
        <translation>Trips of route %1</translation>
    </message>
    <message>
        <source>再開</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>便 %1: %2</source>
        <translation>Trip %1: %2</translation>
    </message>
    <message>
        <source>時刻表 %1 を読んでいます...</source>
        <translation>Reading the timetable %1...</translation>
    </message>
    <message>
        <source>系統 %1 の便 (停留所が 1 つだけの %2 便は走らせられないので除きました)</source>
        <translation>Trips of route %1 (%2 trips of a single stop cannot run and are left out)</translation>
    </message>
    <message>
        <source>系統 %1 の便 (全 %2 便は多すぎるので、発車順に最初の %3 便だけを読みました。停留所が 1 つだけの %4 便は走らせられないので除きました)</source>
        <translation>Trips of route %1 (%2 trips are too many: the first %3 by departure were read; %4 trips of a single stop cannot run and are left out)</translation>
    </message>
    <message>
        <source>系統 %1 の便 (全 %2 便は多すぎるので、発車順に最初の %3 便だけを読みました)</source>
        <translation>Trips of route %1 (%2 trips are too many: the first %3 by departure were read)</translation>
    </message>
    <message>
        <source>時刻表</source>
        <translation>Timetable</translation>
    </message>
</context>
<context>
    <name>mdlIniIo</name>
    <message>
        <source>エラー Code:%1
内容:%2</source>
        <translation>Error Code:%1
Description:%2</translation>
    </message>
    <message>
        <source>
モジュール:mdlIniIo.LoadIni()</source>
        <translation>
Module:mdlIniIo.LoadIni()</translation>
    </message>
    <message>
        <source>ファイルが 16 ビットの項目の途中で終わっています</source>
        <translation>the file ends inside a 16-bit item</translation>
    </message>
    <message>
        <source>ファイルが 32 ビットの項目の途中で終わっています</source>
        <translation>the file ends inside a 32-bit item</translation>
    </message>
    <message>
        <source>文字列の長さが負の値 %1 です</source>
        <translation>a string length is negative, %1</translation>
    </message>
    <message>
        <source>%1 バイトの文字列がファイルの終わりを越えています</source>
        <translation>a string of %1 bytes runs past the end of the file</translation>
    </message>
    <message>
        <source>
元のファイルは終了するときに %1 として残します。</source>
        <translation>
The original file is kept as %1 when the program quits.</translation>
    </message>
</context>
<context>
    <name>mdlM_Tape</name>
    <message>
        <source>音合使用可</source>
        <translation>Speech OK</translation>
    </message>
    <message>
        <source>音合使用不可</source>
        <translation>No speech</translation>
    </message>
    <message>
        <source>音声の調節</source>
        <translation>Speech Settings</translation>
    </message>
    <message>
        <source>数値ではありません</source>
        <translation>not a number</translation>
    </message>
    <message>
        <source>数値が -32768～32767 の範囲外です</source>
        <translation>a number outside -32768 to 32767</translation>
    </message>
    <message>
        <source>項目が足りないままファイルが終わりました</source>
        <translation>the file ends before the line&apos;s fields do</translation>
    </message>
    <message>
        <source>行数より多くの放送データがあります</source>
        <translation>more announcement records than lines</translation>
    </message>
    <message>
        <source>%1 行目, 項目 %2: %3</source>
        <translation>line %1, field %2: %3</translation>
    </message>
</context>
<context>
    <name>zir4tool</name>
    <message>
        <source>行 %1</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>, 列 %1 (「%2」)</source>
        <translation>, column %1 (&quot;%2&quot;)</translation>
    </message>
    <message>
        <source>引用符 &quot; が閉じられていません</source>
        <translation>a quote &quot; is not closed</translation>
    </message>
    <message>
        <source>閉じた引用符の後に文字があります</source>
        <translation>characters after a closing quote</translation>
    </message>
    <message>
        <source>値がありません</source>
        <translation>no value</translation>
    </message>
    <message>
        <source>「%1」は整数ではありません</source>
        <translation>&quot;%1&quot; is not an integer</translation>
    </message>
    <message>
        <source>%1 は 16 ビットの範囲 (-32768〜32767) を超えています</source>
        <translation>%1 is outside 16 bits (-32768 to 32767)</translation>
    </message>
    <message>
        <source>「%1」(U+%2) は Shift_JIS で書けない文字です</source>
        <translation>&quot;%1&quot; (U+%2) is a character Shift_JIS cannot hold</translation>
    </message>
    <message>
        <source>Shift_JIS で書けない文字があります</source>
        <translation>a character Shift_JIS cannot hold</translation>
    </message>
    <message>
        <source>UTF-8 の文字として読めないバイトがあります</source>
        <translation>bytes that are not UTF-8</translation>
    </message>
    <message>
        <source>見出しの行がありません</source>
        <translation>no header line</translation>
    </message>
    <message>
        <source>見出しが「%1」です (「%2」のはずです)</source>
        <translation>the header is &quot;%1&quot; (it should be &quot;%2&quot;)</translation>
    </message>
    <message>
        <source>見出しの列が %1 個あります (%2 個のはずです)</source>
        <translation>the header has %1 columns (it should have %2)</translation>
    </message>
    <message>
        <source>停留所の行が 1 行もありません</source>
        <translation>no stop lines at all</translation>
    </message>
    <message>
        <source>停留所が %1 件を超えています (%2 件目)</source>
        <translation>more than %1 stops (stop %2)</translation>
    </message>
    <message>
        <source>列が %1 個あります (%2 個のはずです)</source>
        <translation>%1 columns (there should be %2)</translation>
    </message>
    <message>
        <source>停留所名が %1 バイトあり、上限の 65535 バイトを超えています</source>
        <translation>the stop name has %1 bytes, more than the limit of 65535</translation>
    </message>
    <message>
        <source>運賃表の CSV、停留所 %1 件 (「%2」〜「%3」)、import できます</source>
        <translation>fare table CSV, %1 stops (&quot;%2&quot; to &quot;%3&quot;), ready to import</translation>
    </message>
    <message>
        <source>%1 行目 (オフセット %2): Shift_JIS の文字として読めないバイトがあります</source>
        <translation>line %1 (offset %2): bytes that are not Shift_JIS</translation>
    </message>
    <message>
        <source>放送の行が 1 行もありません</source>
        <translation>no announcement lines at all</translation>
    </message>
    <message>
        <source>放送台本、%1 行 (運賃を送る行 %2、放送前サウンド 1: %3 行, 2: %4 行, 3: %5 行)</source>
        <translation>announcement script, %1 lines (%2 step the fares; sound before the announcement 1: %3 lines, 2: %4 lines, 3: %5 lines)</translation>
    </message>
    <message>
        <source>整理券プラグイン、プレビュー %1 × %2、会社名 %3 件、描画項目 %4 個 (うちバーコード %5)</source>
        <translation>ticket plug-in, preview %1 × %2, %3 company names, %4 drawing items (%5 of them barcodes)</translation>
    </message>
    <message>
        <source>(空: 起動したフォルダー)</source>
        <translation>(empty: the folder the program starts in)</translation>
    </message>
    <message>
        <source>「%1」</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>オフセット %1: %2</source>
        <translation>offset %1: %2</translation>
    </message>
    <message>
        <source>オフセット %1: ファイルが設定の途中で終わっています</source>
        <translation>offset %1: the file ends inside a setting</translation>
    </message>
    <message>
        <source>オフセット %1 (%2): 値 %3 は %4〜%5 の範囲外で、読み込みはここで止まります</source>
        <translation>offset %1 (%2): the value %3 is outside %4 to %5, and reading stops here</translation>
    </message>
    <message>
        <source>設定ファイル、%1 バイト、運賃データ %2、放送用データ %3</source>
        <translation>settings file, %1 bytes, fare data %2, announcement data %3</translation>
    </message>
    <message>
        <source>、末尾の %1 バイトは読まれません</source>
        <translation>; the last %1 bytes are not read</translation>
    </message>
    <message>
        <source>どの種類のファイルか名前から分かりません (.hy3, …tp.csv, …tt.csv, .in4, .4SP, 運賃表の .csv のどれかにしてください)</source>
        <translation>the name does not tell what kind of file this is (use .hy3, …tp.csv, …tt.csv, .in4, .4SP or a fare table&apos;s .csv)</translation>
    </message>
    <message>
        <source>  zir4tool gtfs list FEED            GTFS-JP の系統パターンを 1 行ずつ書く (route_id, パターン, 停留所数,
                                     便数, 始点, 終点, 系統名; タブ区切り)
  zir4tool gtfs import FEED OUTDIR --route ROUTE_ID [--pattern K] [--number N [--force]]
                                     1 パターンを OUTDIR/N.hy3, Ntp.csv, Ntt.csv に書き、N を最後の行に書く
                                     (もうある系統 N は --force のときだけ置き換える)
  zir4tool gtfs import FEED OUTDIR --all
                                     全パターンを空いた番号に書き、OUTDIR/gtfs-index.csv に一覧を書く
</source>
        <translation>  zir4tool gtfs list FEED            writes the feed&apos;s GTFS-JP route patterns one a line (route_id, pattern,
                                     stops, trips, first, last, route name; tab-separated)
  zir4tool gtfs import FEED OUTDIR --route ROUTE_ID [--pattern K] [--number N [--force]]
                                     writes one pattern as OUTDIR/N.hy3, Ntp.csv, Ntt.csv and N as its last line
                                     (an existing route N is replaced only with --force)
  zir4tool gtfs import FEED OUTDIR --all
                                     writes every pattern under a free number, listed in OUTDIR/gtfs-index.csv
</translation>
    </message>
    <message>
        <source>標準出力: 書き出せませんでした (%1)</source>
        <translation>standard output: could not write (%1)</translation>
    </message>
    <message>
        <source>%1 %2: 数が正しくありません</source>
        <translation>%1 %2: not a valid number</translation>
    </message>
    <message>
        <source>%1: route_id %2 のパターン %3 はありません</source>
        <translation>%1: route_id %2 has no pattern %3</translation>
    </message>
    <message>
        <source>オフセット %1 (停留所 %2)</source>
        <translation>offset %1 (stop %2)</translation>
    </message>
    <message>
        <source>オフセット %1 (件数)</source>
        <translation>offset %1 (count)</translation>
    </message>
    <message>
        <source>件数の 2 バイトがありません (ファイルは %1 バイト)</source>
        <translation>the 2 bytes of the count are missing (the file has %1 bytes)</translation>
    </message>
    <message>
        <source>停留所の件数が %1 です (1〜%2 のはずです)</source>
        <translation>the stop count is %1 (it should be 1 to %2)</translation>
    </message>
    <message>
        <source>停留所名に Shift_JIS の文字として読めないバイトがあります</source>
        <translation>the stop name has bytes that are not Shift_JIS</translation>
    </message>
    <message>
        <source>停留所名「%1」の文字コードは書き戻すと別のバイトになります</source>
        <translation>the stop name &quot;%1&quot; would turn into other bytes when written back</translation>
    </message>
    <message>
        <source>運賃表、停留所 %1 件 (「%2」〜「%3」)</source>
        <translation>fare table, %1 stops (&quot;%2&quot; to &quot;%3&quot;)</translation>
    </message>
    <message>
        <source>、区間 1〜%1 で使えます</source>
        <translation>, usable from section 1 to %1</translation>
    </message>
    <message>
        <source>、停留所が 1 件なので使える区間がありません</source>
        <translation>; with only 1 stop no section is usable</translation>
    </message>
    <message>
        <source>使い方 / usage:
  zir4tool export FILE.hy3           運賃表を UTF-8 の CSV で標準出力へ書く
  zir4tool import FILE.csv OUT.hy3   CSV から .hy3 を書く
  zir4tool check FILE                .hy3 / …tp.csv / …tt.csv / .in4 / .4SP / 運賃表の .csv を調べて 1 行で答える
  zir4tool dump FILE.in4             設定ファイルの全設定をコントロール名つきの JSON で書く
  zir4tool --version                 版を表示する
</source>
        <translation>usage:
  zir4tool export FILE.hy3           writes the fare table as UTF-8 CSV to standard output
  zir4tool import FILE.csv OUT.hy3   writes a .hy3 from a CSV
  zir4tool check FILE                checks a .hy3 / …tp.csv / …tt.csv / .in4 / .4SP / fare table .csv, answering in one line
  zir4tool dump FILE.in4             writes every setting of a settings file as JSON with the control names
  zir4tool --version                 prints the version
</translation>
    </message>
    <message>
        <source>標準出力</source>
        <translation>standard output</translation>
    </message>
    <message>
        <source>書き出せませんでした (%1)</source>
        <translation>could not write (%1)</translation>
    </message>
    <message>
        <source>開けません (フォルダーです)</source>
        <translation>cannot open (a folder)</translation>
    </message>
    <message>
        <source>開けません (通常のファイルではありません)</source>
        <translation>cannot open (not an ordinary file)</translation>
    </message>
    <message>
        <source>%1 バイトあり、大きすぎます (上限 %2 バイト)</source>
        <translation>%1 bytes, too large (the limit is %2 bytes)</translation>
    </message>
    <message>
        <source>開けません (%1)</source>
        <translation>cannot open (%1)</translation>
    </message>
    <message>
        <source>読めません (%1)</source>
        <translation>cannot read (%1)</translation>
    </message>
    <message>
        <source>大きすぎます (上限 %1 バイト)</source>
        <translation>too large (the limit is %1 bytes)</translation>
    </message>
    <message>
        <source>末尾の %1 バイトは停留所の後にあり、CSV には入りません</source>
        <translation>the last %1 bytes follow the stops and do not go into the CSV</translation>
    </message>
    <message>
        <source>入力の CSV と同じファイルには書けません</source>
        <translation>cannot write over the input CSV</translation>
    </message>
    <message>
        <source>書けません (%1)</source>
        <translation>cannot write (%1)</translation>
    </message>
    <message>
        <source>設定ファイル (.in4) ではありません</source>
        <translation>not a settings file (.in4)</translation>
    </message>
    <message>
        <source>時刻表、便はありません</source>
        <translation>timetable, no trips</translation>
    </message>
    <message>
        <source>時刻表、%1 便 (停留所の時刻 %2 件、%3〜%4 発)</source>
        <translation>timetable, %1 trips (%2 stop times, leaving %3 to %4)</translation>
    </message>
    <message>
        <source>%1: route_id %2 はフィードにありません</source>
        <translation>%1: route_id %2 is not in the feed</translation>
    </message>
    <message>
        <source>%1 (置き換えるには --force)</source>
        <translation>%1 (--force replaces it)</translation>
    </message>
    <message>
        <source>メモリーが足りません</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>  zir4tool rt FILE_OR_URL            GTFS-Realtime のフィードのエンティティを 1 行ずつ書く
</source>
        <translation>  zir4tool rt FILE_OR_URL            writes a GTFS-Realtime feed&apos;s entities, one a line
</translation>
    </message>
    <message>
        <source># %1: 時刻 %2, 車両位置 %3, 運行情報 %4%5
</source>
        <translation># %1: time %2, vehicle positions %3, trip updates %4%5
</translation>
    </message>
    <message>
        <source> (差分)</source>
        <translation> (differential)</translation>
    </message>
</context>
<context>
    <name>BoardRemote</name>
    <message>
        <source>セッションバスにつながらないため、外からの操作 (D-Bus) は使えません。</source>
        <translation>The session bus cannot be reached: remote control (D-Bus) is off.</translation>
    </message>
    <message>
        <source>外からの操作の名前 %1 は別のメトリカが使っています。このメトリカは外からの操作なしで動きます。</source>
        <translation>The remote name %1 is taken by another Metrica. This one runs without remote control.</translation>
    </message>
    <message>
        <source>外からの操作の窓口 %1 を作れません。</source>
        <translation>The remote object %1 cannot be made.</translation>
    </message>
    <message>
        <source>系統と区間は 0 以上の数です: %1 %2</source>
        <translation>The route and section are numbers from 0: %1 %2</translation>
    </message>
</context>
<context>
    <name>RemoteBoardControl</name>
    <message>
        <source>系統 %1 区間 %2 を読み込めませんでした</source>
        <translation>Route %1 section %2 could not be loaded</translation>
    </message>
</context>
<context>
    <name>RemoteClient</name>
    <message>
        <source>--remote reset には系統と区間の番号を指定します: --remote reset 12 1</source>
        <translation>--remote reset takes the route and section numbers: --remote reset 12 1</translation>
    </message>
    <message>
        <source>--remote の命令は %1 のどれかです: %2</source>
        <translation>--remote takes one of %1: %2</translation>
    </message>
    <message>
        <source>--remote %1 には引数は要りません: %2</source>
        <translation>--remote %1 takes no arguments: %2</translation>
    </message>
    <message>
        <source>セッションバスにつながりません: 動いているメトリカに届けられません。</source>
        <translation>The session bus cannot be reached: the running program cannot be told.</translation>
    </message>
    <message>
        <source>動いているメトリカがありません (%1 が見つかりません)。</source>
        <translation>No Metrica is running (%1 is not on the bus).</translation>
    </message>
    <message>
        <source>メトリカが受け付けませんでした: %1</source>
        <translation>Metrica refused: %1</translation>
    </message>
    <message>
        <source>メトリカに届きませんでした: %1</source>
        <translation>Metrica could not be reached: %1</translation>
    </message>
    <message>
        <source>メトリカの答えが読めません。</source>
        <translation>Metrica's answer cannot be read.</translation>
    </message>
</context>
<context>
    <name>ProgressBar</name>
    <message>
        <source>  残り %1</source>
        <translation>  %1 left</translation>
    </message>
</context>
<context>
    <name>TripRecording</name>
    <message>
        <source>便「%1」がありません</source>
        <translation>There is no trip “%1”</translation>
    </message>
    <message>
        <source>便「%1」には停留所が二つ以上要ります</source>
        <translation>Trip “%1” needs two stops or more</translation>
    </message>
    <message>
        <source>系統 %1 をリセットできません</source>
        <translation>Route %1 cannot be reset</translation>
    </message>
    <message>
        <source>便「%1」が終点に着きません (%2 で止まりました)</source>
        <translation>Trip “%1” does not reach its last stop (stopped at %2)</translation>
    </message>
    <message>
        <source>%1 に書き出しました (%2、%3 コマ)</source>
        <translation>Written to %1 (%2, %3 frames)</translation>
    </message>
    <message>
        <source>中断しました。%1 は書き出していません</source>
        <translation>Stopped. %1 was not written</translation>
    </message>
</context>
<context>
    <name>VideoFileWriter</name>
    <message>
        <source>%1: 動画の種類が分かりません (使える拡張子: %2)</source>
        <translation>%1: unknown kind of video (extensions: %2)</translation>
    </message>
    <message>
        <source>%1: フォルダーです</source>
        <translation>%1: is a folder</translation>
    </message>
    <message>
        <source>%1: 書き込めません (%2)</source>
        <translation>%1: cannot be written (%2)</translation>
    </message>
    <message>
        <source>動画の書き出しに要る GStreamer の要素がありません: %1</source>
        <translation>GStreamer elements needed to write the video are missing: %1</translation>
    </message>
    <message>
        <source>動画のコマを変換できません</source>
        <translation>The video frames cannot be converted</translation>
    </message>
    <message>
        <source>%1: 書き出しを始められません (%2)</source>
        <translation>%1: writing cannot start (%2)</translation>
    </message>
    <message>
        <source>不明な誤り</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>動画を書き出せません: %1</source>
        <translation>The video cannot be written: %1</translation>
    </message>
    <message>
        <source>パイプラインが止まりました</source>
        <translation>the pipeline stopped</translation>
    </message>
    <message>
        <source>音を書き出せません: %1</source>
        <translation>The sound cannot be written: %1</translation>
    </message>
    <message>
        <source>書き出しは始まっていません</source>
        <translation>Writing has not started</translation>
    </message>
    <message>
        <source>書き出しが終わりません</source>
        <translation>Writing does not end</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: 名前を付けられません (%2)</source>
        <translation>%1: cannot be named (%2)</translation>
    </message>
</context>
<context>
    <name>FeedFetcher</name>
    <message>
        <source>応答が大きすぎます (%1 MiB を超えています)</source>
        <translation>The answer is too large (over %1 MiB)</translation>
    </message>
    <message>
        <source>接続を拒否されました</source>
        <translation>The connection was refused</translation>
    </message>
    <message>
        <source>サーバーが接続を閉じました</source>
        <translation>The server closed the connection</translation>
    </message>
    <message>
        <source>サーバーが見つかりません</source>
        <translation>The server cannot be found</translation>
    </message>
    <message>
        <source>応答がありません (時間切れ)</source>
        <translation>No answer (timed out)</translation>
    </message>
    <message>
        <source>安全な接続ができません (証明書)</source>
        <translation>No secure connection (certificate)</translation>
    </message>
    <message>
        <source>ネットワークにつながっていません</source>
        <translation>Not connected to a network</translation>
    </message>
    <message>
        <source>この種類のアドレスは読めません</source>
        <translation>This kind of address cannot be read</translation>
    </message>
    <message>
        <source>転送が多すぎるか安全でない転送です</source>
        <translation>Too many redirects, or an unsafe one</translation>
    </message>
    <message>
        <source>通信エラー (%1)</source>
        <translation>Network error (%1)</translation>
    </message>
    <message>
        <source>http、https、file のアドレスかファイルの場所を入力してください</source>
        <translation>Give an http, https or file address, or the place of a file</translation>
    </message>
    <message>
        <source>ファイルがありません</source>
        <translation>There is no such file</translation>
    </message>
    <message>
        <source>ファイルを読めません</source>
        <translation>The file cannot be read</translation>
    </message>
    <message>
        <source>%1 秒たっても応答がありません</source>
        <translation>No answer after %1 seconds</translation>
    </message>
    <message>
        <source>HTTP エラー %1</source>
        <translation>HTTP error %1</translation>
    </message>
</context>
<context>
    <name>LiveFollower</name>
    <message>
        <source>手動操作があったため追跡を一時停止しました</source>
        <translation>Following paused: a button was pressed by hand</translation>
    </message>
    <message>
        <source>追跡していません</source>
        <translation>Not following</translation>
    </message>
    <message>
        <source>一時停止中</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>便 %1 は終点を過ぎてフィードから消えました。追跡を終わります</source>
        <translation>Trip %1 left the feed after its last stop. Following ends</translation>
    </message>
    <message>
        <source>%1: %2。%3 秒後にもう一度読みます (%4 回目の失敗)</source>
        <translation>%1: %2. Reading again in %3 s (failure %4)</translation>
    </message>
    <message>
        <source>。最後に読めたのは %1</source>
        <translation>. Last read at %1</translation>
    </message>
    <message>
        <source>%1 を読んでいます…</source>
        <translation>Reading %1…</translation>
    </message>
    <message>
        <source>%1 更新</source>
        <translation>Updated %1</translation>
    </message>
    <message>
        <source>フィードが戻りました。</source>
        <translation>The feed is back. </translation>
    </message>
    <message>
        <source> (%1 秒前のデータ)</source>
        <translation> (data %1 s old)</translation>
    </message>
    <message>
        <source>車両</source>
        <translation>The vehicle</translation>
    </message>
    <message>
        <source>車両 %1</source>
        <translation>Vehicle %1</translation>
    </message>
    <message>
        <source>: 便 %1 がフィードにありません。現れるのを待っています</source>
        <translation>: trip %1 is not in the feed. Waiting for it to appear</translation>
    </message>
    <message>
        <source>: %1 の停留所 (%2) が時刻表にありません。時刻表を取り込み直してください</source>
        <translation>: the stop of %1 (%2) is not in the timetable. Import the timetable again</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>: %1 のデータが古いので進めません%2</source>
        <translation>: the data of %1 is stale; not stepping%2</translation>
    </message>
    <message>
        <source>: フィードでは %1 が %2 (表示より手前) です。戻しません%3</source>
        <translation>: the feed puts %1 at %2 (before the board). Not stepping back%3</translation>
    </message>
    <message>
        <source>。表示を進められませんでした</source>
        <translation>. The board could not step</translation>
    </message>
</context>
<context>
    <name>LiveFollowing</name>
    <message>
        <source>: %1 を読めません (%2)</source>
        <translation>: cannot read %1 (%2)</translation>
    </message>
    <message>
        <source>: 時刻表 %1 がありません</source>
        <translation>: there is no timetable %1</translation>
    </message>
    <message>
        <source>: 時刻表に停留所の ID がありません。取り込み直してください</source>
        <translation>: the timetable has no stop ids. Import it again</translation>
    </message>
    <message>
        <source>: 時刻表の全 %1 便は多すぎるので、発車順に最初の %2 便だけを読みました</source>
        <translation>: the timetable's %1 trips are too many: the first %2 by departure were read</translation>
    </message>
    <message>
        <source>: 時刻表 %1 を読んでいます…</source>
        <translation>: reading the timetable %1…</translation>
    </message>
    <message>
        <source>時刻表 %1 から便「%2」を読んでいます…</source>
        <translation>Reading trip “%2” from the timetable %1…</translation>
    </message>
    <message>
        <source>ライブ</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>系統 %1 の時刻表に便「%2」がありません</source>
        <translation>The timetable of route %1 has no trip &quot;%2&quot;</translation>
    </message>
    <message>
        <source>フィードのアドレスを入力してください</source>
        <translation>Give the feed&apos;s address</translation>
    </message>
    <message>
        <source>系統 %1 をリセットできませんでした</source>
        <translation>Route %1 could not be reset</translation>
    </message>
</context>
<context>
    <name>LiveList</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>系統 %1 には時刻表 (%2) がありません</source>
        <translation>Route %1 has no timetable (%2)</translation>
    </message>
    <message>
        <source>%1 には停留所の ID がありません。取り込み直すと停留所がわかります</source>
        <translation>%1 has no stop ids. Import it again to know the stops</translation>
    </message>
</context>
<context>
    <name>LivePage</name>
    <message>
        <source>https://… または記録したフィードのファイル</source>
        <translation>https://… or the file of a recorded feed</translation>
    </message>
    <message>
        <source>フィード</source>
        <translation>Feed</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>読む間隔</source>
        <translation>Read every</translation>
    </message>
    <message>
        <source>便</source>
        <translation>Trip</translation>
    </message>
    <message>
        <source>車両</source>
        <translation>Vehicle</translation>
    </message>
    <message>
        <source>向かう停留所</source>
        <translation>Heading for</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>データの古さ</source>
        <translation>Data age</translation>
    </message>
    <message>
        <source>一覧を更新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>追跡</source>
        <translation>Follow</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>系統が入力されていません</source>
        <translation>No route is keyed</translation>
    </message>
    <message>
        <source>系統 %1</source>
        <translation>Route %1</translation>
    </message>
    <message>
        <source>フィードのアドレスを入力してください</source>
        <translation>Give the feed&apos;s address</translation>
    </message>
    <message>
        <source>%1 を読んでいます…</source>
        <translation>Reading %1…</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>%1 秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source> (古い)</source>
        <translation> (stale)</translation>
    </message>
    <message>
        <source>フィードにこの系統の便はありません (%1 更新)</source>
        <translation>The feed has no trip of this route (updated %1)</translation>
    </message>
    <message>
        <source>%1 便 (%2 更新)</source>
        <translation>%1 trips (updated %2)</translation>
    </message>
    <message>
        <source>再開</source>
        <translation>Resume</translation>
    </message>
</context>
<context>
    <name>Realtime</name>
    <message>
        <source>フィードが空です</source>
        <translation>The feed is empty</translation>
    </message>
    <message>
        <source>GTFS-Realtime のフィードとして読めません</source>
        <translation>Cannot be read as a GTFS-Realtime feed</translation>
    </message>
    <message>
        <source>GTFS-Realtime のフィードではありません (ヘッダーがありません)</source>
        <translation>Not a GTFS-Realtime feed (no header)</translation>
    </message>
</context>
</TS>
