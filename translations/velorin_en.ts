<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="bn_BD">
<context>
    <name>AppBar</name>
    <message>
        <source>ফিরে যান</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>AppCli</name>
    <message>
        <source>Could not open </source>
        <translation>Could not open </translation>
    </message>
    <message>
        <source>Not found!</source>
        <translation>Not found!</translation>
    </message>
</context>
<context>
    <name>AppShortcuts</name>
    <message>
        <source>খুঁজুন</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>বুকমার্ক</source>
        <translation>Bookmarks</translation>
    </message>
    <message>
        <source>সেটিংস</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>সম্প্রতি পড়া</source>
        <translation>Recently read</translation>
    </message>
    <message>
        <source>হাইলাইট ও নোট</source>
        <translation>Highlights and notes</translation>
    </message>
    <message>
        <source>বেছে নেওয়া অংশ হাইলাইট (শেষ রঙে)</source>
        <translation>Highlight the selected text (last colour)</translation>
    </message>
    <message>
        <source>বেছে নেওয়া অংশ বা হাইলাইটের বার</source>
        <translation>The highlight bar of the selection or highlight</translation>
    </message>
    <message>
        <source>বড় লেখা</source>
        <translation>Larger text</translation>
    </message>
    <message>
        <source>ছোট লেখা</source>
        <translation>Smaller text</translation>
    </message>
    <message>
        <source>লেখার আকার আবার ১৮</source>
        <translation>Text size back to 18</translation>
    </message>
    <message>
        <source>খোলা লেখাটি ফোল্ডারে রাখুন</source>
        <translation>File the open post into folders</translation>
    </message>
    <message>
        <source>খোলা লেখায় খুঁজুন</source>
        <translation>Find in the open post</translation>
    </message>
    <message>
        <source>খোলা লেখাটি প্রিন্ট করুন (বা PDF হিসেবে রাখুন)</source>
        <translation>Print the open post (or save it as a PDF)</translation>
    </message>
    <message>
        <source>খোলা লেখাটি PDF হিসেবে রাখুন</source>
        <translation>Save the open post as a PDF</translation>
    </message>
    <message>
        <source>পরের লেখা</source>
        <translation>Next post</translation>
    </message>
    <message>
        <source>আগের লেখা</source>
        <translation>Previous post</translation>
    </message>
    <message>
        <source>এক পর্দা নিচে</source>
        <translation>Scroll down a screen</translation>
    </message>
    <message>
        <source>এক পর্দা ওপরে</source>
        <translation>Scroll up a screen</translation>
    </message>
    <message>
        <source>এক লাইন নিচে</source>
        <translation>Scroll down a line</translation>
    </message>
    <message>
        <source>এক লাইন ওপরে</source>
        <translation>Scroll up a line</translation>
    </message>
    <message>
        <source>একেবারে ওপরে</source>
        <translation>Scroll to the top</translation>
    </message>
    <message>
        <source>একেবারে শেষে</source>
        <translation>Scroll to the end</translation>
    </message>
    <message>
        <source>ফিরে যান</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>পূর্ণ পর্দা চালু বা বন্ধ</source>
        <translation>Full screen on or off</translation>
    </message>
    <message>
        <source>বন্ধ করুন</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>শর্টকাটের এই তালিকা</source>
        <translation>This list of shortcuts</translation>
    </message>
    <message>
        <source>কিবোর্ড শর্টকাট</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>সোজা মূল পাতায় (মাঝের সব পাতা পেরিয়ে)</source>
        <translation>Straight to the home screen (past every screen between)</translation>
    </message>
    <message>
        <source>লেখার ঘরে বাংলা ফোনেটিক লেখা চালু বা বন্ধ</source>
        <translation>Bengali phonetic typing in text fields on or off</translation>
    </message>
    <message>
        <source>খোলা লেখাটি শুনুন; শোনার সময় থামান বা চালিয়ে যান</source>
        <translation>Listen to the open post; pause or resume while listening</translation>
    </message>
    <message>
        <source>শোনার সময়: আগের বাক্য</source>
        <translation>While listening: previous sentence</translation>
    </message>
    <message>
        <source>শোনার সময়: পরের বাক্য</source>
        <translation>While listening: next sentence</translation>
    </message>
    <message>
        <source>শোনার সময়: দ্রুত</source>
        <translation>While listening: faster</translation>
    </message>
    <message>
        <source>শোনার সময়: ধীরে</source>
        <translation>While listening: slower</translation>
    </message>
    <message>
        <source>শোনা বন্ধ করুন</source>
        <translation>Stop listening</translation>
    </message>
    <message>
        <source>শোনার সময়: কণ্ঠের কাছে ফিরুন</source>
        <translation>While listening: back to the voice</translation>
    </message>
</context>
<context>
    <name>Archive</name>
    <message>
        <source>য়</source>
        <translation>:</translation>
    </message>
    <message>
        <source>ে</source>
        <translation>:</translation>
    </message>
    <message>
        <source>তে</source>
        <translation>:</translation>
    </message>
    <message>
        <source>-এ</source>
        <translation>:</translation>
    </message>
    <message>
        <source>সর্বমোট কনটেন্টঃ %1টি</source>
        <translation>Total contents: %1</translation>
    </message>
    <message>
        <source>সর্বমোট পর্বঃ %1টি</source>
        <translation>Total episodes: %1</translation>
    </message>
</context>
<context>
    <name>BodyPieces</name>
    <message>
        <source>ভিডিও</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>অডিও</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>এমবেড করা পাতা</source>
        <translation>Embedded page</translation>
    </message>
</context>
<context>
    <name>BookmarkFolderGrid</name>
    <message>
        <source>এই ফোল্ডারে এখনো কোন আইটেম এড করা হয় নি!</source>
        <translation>No item has been added to this folder yet!</translation>
    </message>
    <message>
        <source>লেখাগুলো: </source>
        <translation>Posts of </translation>
    </message>
    <message>
        <source>বেছে নেওয়া</source>
        <translation>selected</translation>
    </message>
    <message>
        <source>বেছে নেওয়া নয়</source>
        <translation>not selected</translation>
    </message>
    <message>
        <source>
বদলাতে চেপে ধরে রাখুন বা ডান-ক্লিক করুন</source>
        <translation>
Long press or right click to edit</translation>
    </message>
</context>
<context>
    <name>BookmarkItemsView</name>
    <message>
        <source>ফোল্ডারের লেখাগুলো</source>
        <translation>Posts of the folder</translation>
    </message>
</context>
<context>
    <name>BookmarkProvider</name>
    <message>
        <source>&quot;%1&quot; ফোল্ডারের রং পড়া গেল না: এটি সাধারণ রঙে দেখানো হচ্ছে।</source>
        <translation>The colour of the folder "%1" could not be read: it is shown in the default colour.</translation>
    </message>
</context>
<context>
    <name>BookmarkTransferSheet</name>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
</context>
<context>
    <name>CardArchive</name>
    <message>
        <source>খুলুন</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>লেখকের সব লেখা: %1</source>
        <translation>All posts of the writer: %1</translation>
    </message>
    <message>
        <source>পোস্ট নম্বর %1-এর ছোট লিংক কপি করুন</source>
        <translation>Copy the short link of post number %1</translation>
    </message>
</context>
<context>
    <name>ChoiceChips</name>
    <message>
        <source> (বেছে নেওয়া)</source>
        <translation> (selected)</translation>
    </message>
</context>
<context>
    <name>ComponentArchive</name>
    <message>
        <source>এলোমেলো</source>
        <translation>Shuffle</translation>
    </message>
</context>
<context>
    <name>ComponentAuthorBox</name>
    <message>
        <source>BY</source>
        <translation>BY</translation>
    </message>
    <message>
        <source>Unknown Author</source>
        <translation>Unknown Author</translation>
    </message>
    <message>
        <source>Original Content Link</source>
        <translation>Original Content Link</translation>
    </message>
</context>
<context>
    <name>ComponentConfirm</name>
    <message>
        <source>ডিলিট?</source>
        <translation>Delete?</translation>
    </message>
</context>
<context>
    <name>ComponentDemoFolders</name>
    <message>
        <source>নমুনা ফোল্ডার যোগ হচ্ছে</source>
        <translation>Inserting the demo folders</translation>
    </message>
    <message>
        <source>নমুনা ফোল্ডার যোগ করা গেল না!</source>
        <translation>Could not insert the demo folders!</translation>
    </message>
    <message>
        <source>কোন ফোল্ডার এড করা হয় নি!</source>
        <translation>No folder has been added!</translation>
    </message>
    <message>
        <source>Insert Demo Folders</source>
        <translation>Insert Demo Folders</translation>
    </message>
    <message>
        <source>নষ্ট ফোল্ডার ফাইল: </source>
        <translation>Damaged folder file: </translation>
    </message>
    <message>
        <source>ফোল্ডারের ফাইলটি নষ্ট, তাই এখন কোন ফোল্ডারে রাখা বা ফোল্ডার বানানো যাবে না। ফাইলটি আছে এখানেঃ</source>
        <translation>The folder file is damaged, so nothing can be filed into folders and no folder can be made now. The file is here:</translation>
    </message>
    <message>
        <source>ফোল্ডারের ফাইলটি নষ্ট হয়ে গেছে, তাই এখন ফোল্ডার দেখা, বানানো বা বদলানো যাবে না। ফাইলটিতে হাত দেওয়া হয় নি, সেটি আছে এখানেঃ</source>
        <translation>The folder file is damaged, so folders cannot be seen, made or changed now. The file was left untouched; it is here:</translation>
    </message>
</context>
<context>
    <name>ComponentDrawer</name>
    <message>
        <source>App link is copied to clipboard, you can paste now!</source>
        <translation>App link is copied to clipboard, you can paste now!</translation>
    </message>
</context>
<context>
    <name>ComponentFindBar</name>
    <message>
        <source>লেখায় খুঁজুন</source>
        <translation>Find in post</translation>
    </message>
    <message>
        <source>আগের মিল (Shift+F3)</source>
        <translation>Previous match (Shift+F3)</translation>
    </message>
    <message>
        <source>পরের মিল (F3)</source>
        <translation>Next match (F3)</translation>
    </message>
    <message>
        <source>খোঁজা বন্ধ (Esc)</source>
        <translation>Close find (Esc)</translation>
    </message>
</context>
<context>
    <name>ComponentHighlightBar</name>
    <message>
        <source>নোট</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>নোট (N)</source>
        <translation>Note (N)</translation>
    </message>
    <message>
        <source>কপি</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>কপি (C)</source>
        <translation>Copy (C)</translation>
    </message>
    <message>
        <source>হাইলাইট মুছুন</source>
        <translation>Remove highlight</translation>
    </message>
    <message>
        <source>হাইলাইট মুছুন (Delete)</source>
        <translation>Remove highlight (Delete)</translation>
    </message>
    <message>
        <source>আপনার ভাবনা লিখুন…</source>
        <translation>Write your thoughts…</translation>
    </message>
    <message>
        <source>বাতিল</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>বাতিল (Esc)</source>
        <translation>Cancel (Esc)</translation>
    </message>
    <message>
        <source>রাখুন</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>নোট রাখুন</source>
        <translation>Save note</translation>
    </message>
    <message>
        <source>নোট রাখুন (Ctrl+Enter)</source>
        <translation>Save note (Ctrl+Enter)</translation>
    </message>
    <message>
        <source> হাইলাইট</source>
        <translation> highlight</translation>
    </message>
    <message>
        <source>নোট: </source>
        <translation>Note: </translation>
    </message>
    <message>
        <source>হাইলাইট: </source>
        <translation>Highlight: </translation>
    </message>
    <message>
        <source>নতুন হাইলাইট: </source>
        <translation>New highlight: </translation>
    </message>
    <message>
        <source>নোট — “</source>
        <translation>Note — “</translation>
    </message>
</context>
<context>
    <name>ContentUpgrade</name>
    <message>
        <source>Upgrading database!</source>
        <translation>Upgrading database!</translation>
    </message>
    <message>
        <source>Database upgrade completed!</source>
        <translation>Database upgrade completed!</translation>
    </message>
</context>
<context>
    <name>ContinueShelf</name>
    <message>
        <source>পড়া চালিয়ে যান</source>
        <translation>Continue reading</translation>
    </message>
    <message>
        <source>পড়া চালিয়ে যান খুলুন</source>
        <translation>Unfold continue reading</translation>
    </message>
    <message>
        <source>পড়া চালিয়ে যান ভাঁজ করুন</source>
        <translation>Fold continue reading</translation>
    </message>
    <message>
        <source>%1 তাক থেকে সরান</source>
        <translation>Remove %1 from the shelf</translation>
    </message>
    <message>
        <source>তাক থেকে সরান</source>
        <translation>Remove from the shelf</translation>
    </message>
</context>
<context>
    <name>DialogConfirm</name>
    <message>
        <source>হ্যাঁ</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>না</source>
        <translation>No</translation>
    </message>
    <message>
        <source>প্রশ্ন</source>
        <translation>Question</translation>
    </message>
</context>
<context>
    <name>DialogFetch</name>
    <message>
        <source>Fetch New Contents</source>
        <translation>Fetch New Contents</translation>
    </message>
    <message>
        <source>আনার অবস্থা</source>
        <translation>Fetch status</translation>
    </message>
    <message>
        <source>ঠিক আছে</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>বাতিল</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DrawerNewPosts</name>
    <message>
        <source>নতুন লেখা</source>
        <translation>New posts</translation>
    </message>
    <message>
        <source>%1 নতুন</source>
        <translation>%1 new</translation>
    </message>
    <message>
        <source>%1টি নতুন লেখা</source>
        <translation>%1 new posts</translation>
    </message>
</context>
<context>
    <name>EpisodeLine</name>
    <message>
        <source>পর্ব %1 / %2</source>
        <translation>Episode %1 / %2</translation>
    </message>
    <message>
        <source>সিরিজ: %1</source>
        <translation>Series: %1</translation>
    </message>
    <message>
        <source>সিরিজে ফিরুন: %1</source>
        <translation>Back to the series: %1</translation>
    </message>
</context>
<context>
    <name>FailureLine</name>
    <message>
        <source>আবার চেষ্টা করুন</source>
        <translation>Try again</translation>
    </message>
</context>
<context>
    <name>FileUtil</name>
    <message>
        <source>কনটেন্টের ডেটাবেস নষ্ট ছিল, অ্যাপের সঙ্গে আসা কপি থেকে ফিরিয়ে আনা হয়েছে। নষ্ট ফাইলটি রাখা আছে %1 নামে।</source>
        <translation>The content database was damaged and has been restored from the app. The damaged file was kept as %1</translation>
    </message>
</context>
<context>
    <name>Folder</name>
    <message>
        <source>&quot;%1&quot; ফোল্ডারে এমন একটি পোস্ট নম্বর আছে যা পূর্ণসংখ্যা নয়; সেখান থেকে ইমপোর্ট থেমেছে।</source>
        <translation>The folder "%1" holds a post number that is not a whole number; the import stopped there.</translation>
    </message>
</context>
<context>
    <name>FolderItemsView</name>
    <message>
        <source>খুলুন</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>মুছুন</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>Folders</name>
    <message>
        <source>শেকড়</source>
        <translation>Roots</translation>
    </message>
    <message>
        <source>ভালোবাসা বিভ্রাট</source>
        <translation>Love troubles</translation>
    </message>
    <message>
        <source>প্রিয় লেখাসমুহ</source>
        <translation>Favourite posts</translation>
    </message>
</context>
<context>
    <name>HighlightColors</name>
    <message>
        <source>সবুজ</source>
        <translation>green</translation>
    </message>
    <message>
        <source>নীল</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>গোলাপি</source>
        <translation>pink</translation>
    </message>
    <message>
        <source>হলুদ</source>
        <translation>yellow</translation>
    </message>
</context>
<context>
    <name>HighlightEdits</name>
    <message>
        <source>কপি হয়েছে</source>
        <translation>Copied</translation>
    </message>
</context>
<context>
    <name>HighlightLayer</name>
    <message>
        <source>নোট: </source>
        <translation>Note: </translation>
    </message>
    <message>
        <source>হাইলাইট: </source>
        <translation>Highlight: </translation>
    </message>
    <message>
        <source> হাইলাইট: </source>
        <translation> highlight: </translation>
    </message>
    <message>
        <source>. নোট: </source>
        <translation>. Note: </translation>
    </message>
</context>
<context>
    <name>HighlightProvider</name>
    <message>
        <source>এত হাইলাইট রাখা যায় না: সব মিলিয়ে সর্বোচ্চ %1টি থাকে। কিছুই নেওয়া হয়নি।</source>
        <translation>Too many highlights: at most %1 can be kept in all. Nothing was taken in.</translation>
    </message>
    <message>
        <source>হাইলাইট রাখা গেল না</source>
        <translation>The highlight could not be saved</translation>
    </message>
    <message>
        <source>নোট রাখা গেল না</source>
        <translation>The note could not be saved</translation>
    </message>
    <message>
        <source>হাইলাইট মোছা গেল না</source>
        <translation>The highlight could not be deleted</translation>
    </message>
    <message>
        <source>হাইলাইটগুলো রাখা গেল না (</source>
        <translation>The highlights could not be saved (</translation>
    </message>
    <message>
        <source>এত হাইলাইট রাখা যায় না: সব মিলিয়ে সর্বোচ্চ %1টি থাকে। কিছুই নেওয়া হয়নি।</source>
        <translation>That many highlights cannot be kept: at most %1 in all. Nothing was taken.</translation>
    </message>
</context>
<context>
    <name>HighlightTransfer</name>
    <message>
        <source>ফাইলটি হাইলাইটের এক্সপোর্ট নয়।</source>
        <translation>The file is not a highlights export.</translation>
    </message>
    <message>
        <source>হাইলাইট </source>
        <translation>Highlight </translation>
    </message>
    <message>
        <source>-এ &quot;</source>
        <translation> at "</translation>
    </message>
    <message>
        <source>&quot; ঠিক নেই।</source>
        <translation>" is not right.</translation>
    </message>
    <message>
        <source># হাইলাইট ও নোট</source>
        <translation># Highlights and notes</translation>
    </message>
    <message>
        <source>*(লেখায় এই অংশটি আর পাওয়া যায়নি)*</source>
        <translation>*(this part is no longer found in the post)*</translation>
    </message>
    <message>
        <source>ফাইলটি অনেক বড় (</source>
        <translation>The file is too large (more than </translation>
    </message>
    <message>
        <source> MB-র বেশি); হাইলাইটের এক্সপোর্ট এত বড় হয় না।</source>
        <translation> MB); a highlights export is never that large.</translation>
    </message>
    <message>
        <source>ফাইলটি খালি।</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>ফাইলটি ঠিকমতো লেখা JSON নয় (</source>
        <translation>The file is not well-formed JSON (</translation>
    </message>
    <message>
        <source>ফাইলটি এই অ্যাপের নতুন কোনো সংস্করণের; অ্যাপটি হালনাগাদ করে আবার চেষ্টা করুন।</source>
        <translation>The file is from a newer version of this app; update the app and try again.</translation>
    </message>
    <message>
        <source>ফাইলে অনেক বেশি হাইলাইট (</source>
        <translation>Too many highlights in the file (more than </translation>
    </message>
    <message>
        <source>টির বেশি)।</source>
        <translation>)</translation>
    </message>
    <message>
        <source> ঠিক নেই।</source>
        <translation> is not right.</translation>
    </message>
</context>
<context>
    <name>HighlightsList</name>
    <message>
        <source>বিচ্ছিন্ন: লেখায় এই অংশটি আর পাওয়া যায়নি</source>
        <translation>Detached: this part is no longer found in the post</translation>
    </message>
    <message>
        <source>লেখাটি আর নেই</source>
        <translation>The post is gone</translation>
    </message>
    <message>
        <source>টি হাইলাইট</source>
        <translation> highlights</translation>
    </message>
    <message>
        <source> হাইলাইট: </source>
        <translation> highlight: </translation>
    </message>
    <message>
        <source>. নোট: </source>
        <translation>. Note: </translation>
    </message>
    <message>
        <source>হাইলাইট ও নোট</source>
        <translation>Highlights and notes</translation>
    </message>
    <message>
        <source>খুলুন</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>মুছুন</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>এই লেখার হাইলাইট এক্সপোর্ট</source>
        <translation>Export the highlights of this post</translation>
    </message>
</context>
<context>
    <name>HtmlView</name>
    <message>
        <source>লেখার পাঠ্য</source>
        <translation>Post text</translation>
    </message>
</context>
<context>
    <name>InputBox1</name>
    <message>
        <source>কপি</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>কাটুন</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>পেস্ট</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>সব বেছে নিন</source>
        <translation>Select all</translation>
    </message>
</context>
<context>
    <name>Links</name>
    <message>
        <source>Could not open </source>
        <translation>Could not open </translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Downloading...</translation>
    </message>
    <message>
        <source>Saved!</source>
        <translation>Saved!</translation>
    </message>
    <message>
        <source>Failed to save!</source>
        <translation>Failed to save!</translation>
    </message>
</context>
<context>
    <name>LoadingScaffold</name>
    <message>
        <source>মেনু</source>
        <translation>Menu</translation>
    </message>
</context>
<context>
    <name>Net</name>
    <message>
        <source>No internet connection!</source>
        <translation>No internet connection!</translation>
    </message>
    <message>
        <source>Every content is updated already!</source>
        <translation>Every content is updated already!</translation>
    </message>
    <message>
        <source>Updating </source>
        <translation>Updating </translation>
    </message>
    <message>
        <source> contents!</source>
        <translation> contents!</translation>
    </message>
</context>
<context>
    <name>NetworkImage</name>
    <message>
        <source>ছবিটি অফলাইনে নেই</source>
        <translation>The picture is not kept offline</translation>
    </message>
    <message>
        <source>ছবি</source>
        <translation>Picture</translation>
    </message>
</context>
<context>
    <name>OS</name>
    <message>
        <source>ভেলোরিন মোবাইল এপ

Play Store Link: </source>
        <translation>Velorin mobile app

Play Store Link: </translation>
    </message>
    <message>
        <source>ভেলোরিন এপ

Download Link: </source>
        <translation>Velorin app

Download Link: </translation>
    </message>
</context>
<context>
    <name>PageAuthorList</name>
    <message>
        <source>লেখকগণ</source>
        <translation>Writers</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>লেখক ছাঁকুন</source>
        <translation>Filter writers</translation>
    </message>
    <message>
        <source>লেখকদের আনা গেল না।</source>
        <translation>Could not load the writers.</translation>
    </message>
    <message>
        <source> - কোন লেখক মেলেনি, সব লেখক:</source>
        <translation> - no writer matched, all writers:</translation>
    </message>
</context>
<context>
    <name>PageBookmark</name>
    <message>
        <source>Add Folder</source>
        <translation>Add Folder</translation>
    </message>
    <message>
        <source>বুকমার্ক</source>
        <translation>Bookmarks</translation>
    </message>
    <message>
        <source>Export Bookmarks</source>
        <translation>Export Bookmarks</translation>
    </message>
    <message>
        <source>Import Bookmarks</source>
        <translation>Import Bookmarks</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>&quot; ফোল্ডার থেকে &quot;</source>
        <translation>" folder remove "</translation>
    </message>
    <message>
        <source>&quot; কনটেন্ট-টি রিমোভ করবেন?</source>
        <translation>"?</translation>
    </message>
    <message>
        <source>Please select at least one folder to delete!</source>
        <translation>Please select at least one folder to delete!</translation>
    </message>
    <message>
        <source>Deleting </source>
        <translation>Deleting </translation>
    </message>
    <message>
        <source>Please select at least one folder to export!</source>
        <translation>Please select at least one folder to export!</translation>
    </message>
    <message>
        <source>আপনার কোন ফোল্ডার নেই এক্সপোর্ট করার!</source>
        <translation>You have no folder to export!</translation>
    </message>
    <message>
        <source>Your copied data is empty!</source>
        <translation>Your copied data is empty!</translation>
    </message>
    <message>
        <source>Copy and save this whole text somewhere! Don&apos;t edit this manually, unless you know what you are doing! :)</source>
        <translation>Copy and save this whole text somewhere! Don't edit this manually, unless you know what you are doing! :)</translation>
    </message>
    <message>
        <source>Copied!</source>
        <translation>Copied!</translation>
    </message>
    <message>
        <source>Paste your saved export text, then click Import...</source>
        <translation>Paste your saved export text, then click Import...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Export Mode</source>
        <translation>Export Mode</translation>
    </message>
    <message>
        <source>Delete Mode</source>
        <translation>Delete Mode</translation>
    </message>
    <message>
        <source>Exit Export Mode</source>
        <translation>Exit Export Mode</translation>
    </message>
    <message>
        <source>Exit Delete Mode</source>
        <translation>Exit Delete Mode</translation>
    </message>
</context>
<context>
    <name>PageBookmarks</name>
    <message>
        <source>%1টি ফোল্ডার ও %2টি পোস্ট ইমপোর্ট হয়েছে।</source>
        <translation>%1 folders and %2 posts imported.</translation>
    </message>
    <message>
        <source>%1টি পোস্ট নম্বর এখানে নেই, সেগুলো বাদ গেছে।</source>
        <translation>%1 post numbers are not here; they were left out.</translation>
    </message>
</context>
<context>
    <name>PageCreateFolder</name>
    <message>
        <source>ফোল্ডারের রং: </source>
        <translation>Folder colour: </translation>
    </message>
    <message>
        <source>ফোল্ডারের রং </source>
        <translation>Folder colour </translation>
    </message>
    <message>
        <source>নতুন ফোল্ডার তৈরি</source>
        <translation>Create a new folder</translation>
    </message>
    <message>
        <source>এডিটঃ &quot;</source>
        <translation>Edit: "</translation>
    </message>
    <message>
        <source>&quot; ফোল্ডার</source>
        <translation>" folder</translation>
    </message>
    <message>
        <source>নাম</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>ফোল্ডারের নাম</source>
        <translation>Folder name</translation>
    </message>
    <message>
        <source>ফোল্ডার কালার</source>
        <translation>Folder colour</translation>
    </message>
    <message>
        <source>অথবা কালারের জন্য HEX কোড দিতে পারেন</source>
        <translation>Or give a hex code for the colour</translation>
    </message>
    <message>
        <source>হেক্স কোডে ফোল্ডারের রং</source>
        <translation>Folder colour as a hex code</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>DELETE</translation>
    </message>
    <message>
        <source>Enter a folder name!</source>
        <translation>Enter a folder name!</translation>
    </message>
    <message>
        <source>আপনি কি নিশ্চিত যে &quot;</source>
        <translation>Are you sure you want to delete the "</translation>
    </message>
    <message>
        <source>&quot; ফোল্ডার ডিলিট করে দিবেন?</source>
        <translation>" folder?</translation>
    </message>
    <message>
        <source>ফিরোজা</source>
        <translation>cyan</translation>
    </message>
    <message>
        <source>লাল</source>
        <translation>red</translation>
    </message>
    <message>
        <source>সবুজ</source>
        <translation>green</translation>
    </message>
    <message>
        <source>অ্যাম্বার</source>
        <translation>amber</translation>
    </message>
    <message>
        <source>নীল</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>হলুদ</source>
        <translation>yellow</translation>
    </message>
    <message>
        <source>বেগুনি</source>
        <translation>purple</translation>
    </message>
    <message>
        <source>CREATE</source>
        <translation>CREATE</translation>
    </message>
    <message>
        <source>UPDATE</source>
        <translation>UPDATE</translation>
    </message>
</context>
<context>
    <name>PageHighlights</name>
    <message>
        <source>হাইলাইট ও নোট</source>
        <translation>Highlights and notes</translation>
    </message>
    <message>
        <source>হাইলাইট ও নোটে খুঁজুন</source>
        <translation>Search highlights and notes</translation>
    </message>
    <message>
        <source>সব</source>
        <translation>All</translation>
    </message>
    <message>
        <source>সব রং</source>
        <translation>All colours</translation>
    </message>
    <message>
        <source>এক্সপোর্ট</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>সব হাইলাইট এক্সপোর্ট (Ctrl+E)</source>
        <translation>Export all highlights (Ctrl+E)</translation>
    </message>
    <message>
        <source>ইমপোর্ট</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>JSON থেকে ইমপোর্ট (Ctrl+O)</source>
        <translation>Import from JSON (Ctrl+O)</translation>
    </message>
    <message>
        <source>টি মিলেছে, মোট </source>
        <translation> match, of </translation>
    </message>
    <message>
        <source>টি হাইলাইট</source>
        <translation> highlights</translation>
    </message>
    <message>
        <source>বুকমার্ক ফাইলটি নষ্ট, তাই হাইলাইট দেখানো যাচ্ছে না।</source>
        <translation>The bookmark file is damaged, so highlights cannot be shown.</translation>
    </message>
    <message>
        <source>এখনো কোনো হাইলাইট নেই।
পড়ার সময় লেখার কোনো অংশ বেছে নিয়ে একটি রং দিন।</source>
        <translation>No highlights yet.
While reading, select part of a post and give it a colour.</translation>
    </message>
    <message>
        <source>কিছু মেলেনি।</source>
        <translation>Nothing matched.</translation>
    </message>
    <message>
        <source>লেখাটি আর নেই; এর হাইলাইটগুলো রাখা আছে</source>
        <translation>The post is gone; its highlights are kept</translation>
    </message>
    <message>
        <source>এই অংশটি লেখায় আর পাওয়া যায়নি</source>
        <translation>This part is no longer found in the post</translation>
    </message>
    <message>
        <source>এই হাইলাইটটি মুছবেন? &quot;</source>
        <translation>Delete this highlight? "</translation>
    </message>
    <message>
        <source> এর নোটও মুছে যাবে।</source>
        <translation> Its note will be deleted too.</translation>
    </message>
    <message>
        <source>এই লেখার হাইলাইট এক্সপোর্ট</source>
        <translation>Export the highlights of this post</translation>
    </message>
    <message>
        <source>সব হাইলাইট এক্সপোর্ট</source>
        <translation>Export all highlights</translation>
    </message>
    <message>
        <source>মার্কডাউন (.md): পড়া ও শেয়ারের জন্য</source>
        <translation>Markdown (.md): to read and share</translation>
    </message>
    <message>
        <source>JSON (.json): অন্য কম্পিউটারে নেওয়ার জন্য</source>
        <translation>JSON (.json): to move to another computer</translation>
    </message>
    <message>
        <source>রাখা হলো: </source>
        <translation>Saved: </translation>
    </message>
    <message>
        <source>হাইলাইটগুলো পড়া যাচ্ছে না।</source>
        <translation>The highlights cannot be read.</translation>
    </message>
    <message>
        <source>এক্সপোর্ট করার মতো কোনো হাইলাইট নেই।</source>
        <translation>There are no highlights to export.</translation>
    </message>
    <message>
        <source>ফাইলটি লেখা গেল না (</source>
        <translation>The file could not be written (</translation>
    </message>
    <message>
        <source> কিছুই যোগ করা হয়নি।</source>
        <translation> Nothing was added.</translation>
    </message>
    <message>
        <source>ফাইলটি খোলা গেল না।</source>
        <translation>The file could not be opened.</translation>
    </message>
    <message>
        <source>নতুন কিছু নেই: সব হাইলাইট আগেই ছিল।</source>
        <translation>Nothing new: every highlight was already here.</translation>
    </message>
    <message>
        <source>টি নতুন হাইলাইট যোগ হলো</source>
        <translation> new highlights added</translation>
    </message>
    <message>
        <source>টির রং বা নোট হালনাগাদ হলো</source>
        <translation> had their colour or note updated</translation>
    </message>
    <message>
        <source>টি আগেই ছিল</source>
        <translation> were already here</translation>
    </message>
</context>
<context>
    <name>PageHome</name>
    <message>
        <source>মুলপাতা</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>লেখাগুলো আনা গেল না। আবার চেষ্টা করতে শিরোনামে চাপুন।</source>
        <translation>Could not load the posts. Tap the title to try again.</translation>
    </message>
    <message>
        <source>পৃষ্ঠা </source>
        <translation>Page </translation>
    </message>
    <message>
        <source>লেখার নম্বরে যান</source>
        <translation>Jump to a post number</translation>
    </message>
    <message>
        <source>বুকমার্ক</source>
        <translation>Bookmarks</translation>
    </message>
    <message>
        <source>Enter id of any content</source>
        <translation>Enter id of any content</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>Enter a valid ID number.</source>
        <translation>Enter a valid ID number.</translation>
    </message>
    <message>
        <source>Finding id </source>
        <translation>Finding id </translation>
    </message>
    <message>
        <source>Not found!</source>
        <translation>Not found!</translation>
    </message>
    <message>
        <source>Found id </source>
        <translation>Found id </translation>
    </message>
</context>
<context>
    <name>PageLists</name>
    <message>
        <source>তালিকাসমুহ</source>
        <translation>Lists</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>শিরোনামগুলো</source>
        <translation>Titles</translation>
    </message>
    <message>
        <source>শিরোনামগুলো আনা গেল না।</source>
        <translation>Could not load the titles.</translation>
    </message>
    <message>
        <source>এখানে কোন শিরোনাম নেই</source>
        <translation>There are no titles here</translation>
    </message>
    <message>
        <source> - কোন শিরোনাম মেলেনি</source>
        <translation> - no title matched</translation>
    </message>
    <message>
        <source>দেখানো হচ্ছে</source>
        <translation>Shown</translation>
    </message>
</context>
<context>
    <name>PageNewPosts</name>
    <message>
        <source>সবগুলো দেখা হয়েছে</source>
        <translation>All seen</translation>
    </message>
    <message>
        <source>নতুন লেখা</source>
        <translation>New posts</translation>
    </message>
    <message>
        <source>নতুন কিছু নেই</source>
        <translation>Nothing new</translation>
    </message>
</context>
<context>
    <name>PageOfflinePictures</name>
    <message>
        <source>অফলাইনে ছবি</source>
        <translation>Offline pictures</translation>
    </message>
    <message>
        <source>এক মিনিটের কম বাকি</source>
        <translation>less than a minute left</translation>
    </message>
    <message>
        <source>প্রায় %1 মিনিট বাকি</source>
        <translation>about %1 minutes left</translation>
    </message>
    <message>
        <source>প্রায় %1 ঘণ্টা বাকি</source>
        <translation>about %1 hours left</translation>
    </message>
    <message>
        <source>আমার বুকমার্ক করা লেখার ছবি</source>
        <translation>Pictures of my bookmarked posts</translation>
    </message>
    <message>
        <source>জানা নেই</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>%1 (%2টি)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>রাখা ছবি</source>
        <translation>Pictures kept</translation>
    </message>
    <message>
        <source>বিরতি</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>আবার চেষ্টা</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>যে ছবিগুলো আনা যায়নি সেগুলো আবার চেষ্টা করুন</source>
        <translation>Retry the pictures that could not be fetched</translation>
    </message>
    <message>
        <source>সীমা কমান</source>
        <translation>Lower limit</translation>
    </message>
    <message>
        <source>সীমা বাড়ান</source>
        <translation>Higher limit</translation>
    </message>
    <message>
        <source>অফলাইন ছবির সীমা</source>
        <translation>Limit for offline pictures</translation>
    </message>
    <message>
        <source>যেগুলোর ছবি রাখা হবে</source>
        <translation>Keep the pictures of</translation>
    </message>
    <message>
        <source>ছবিসহ লেখা %1টি · %2টির মধ্যে %3টি ছবি রাখা · %4</source>
        <translation>%1 posts with pictures · %3 of %2 pictures kept · %4</translation>
    </message>
    <message>
        <source>রাখা আছে: %1টি ছবি, %2 · ডিস্কে খালি: %3 · সীমা: %4</source>
        <translation>Kept: %1 pictures, %2 · Free on disk: %3 · Limit: %4</translation>
    </message>
    <message>
        <source> (খালি জায়গা থেকে ১ GB কম)</source>
        <translation> (1 GB less than the free space)</translation>
    </message>
    <message>
        <source>সীমা %1</source>
        <translation>Limit %1</translation>
    </message>
    <message>
        <source>কিছুই বেছে নেওয়া হয়নি: ছবি রাখতে নিচে কোনো ধরন চালু করুন।</source>
        <translation>Nothing is chosen: turn on a kind below to keep its pictures.</translation>
    </message>
    <message>
        <source>কোন ছবি রাখা হবে খোঁজা হচ্ছে…</source>
        <translation>Finding the pictures to keep…</translation>
    </message>
    <message>
        <source>ছবি নামানো হচ্ছে…</source>
        <translation>Downloading pictures…</translation>
    </message>
    <message>
        <source>বিরতি চলছে।</source>
        <translation>Paused.</translation>
    </message>
    <message>
        <source>আবার চালু</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>থেমেছে: %1</source>
        <translation>Stopped: %1</translation>
    </message>
    <message>
        <source>যত ছবি আনা গেছে সব রাখা আছে।</source>
        <translation>Every picture that could be fetched is kept.</translation>
    </message>
    <message>
        <source>বেছে নেওয়া সব ছবি রাখা আছে।</source>
        <translation>Every chosen picture is kept.</translation>
    </message>
    <message>
        <source>%1টির মধ্যে %2টি</source>
        <translation>%2 of %1</translation>
    </message>
    <message>
        <source>%1টির মধ্যে %2টি ছবি</source>
        <translation>%2 of %1 pictures</translation>
    </message>
    <message>
        <source>%1/সেকেন্ড</source>
        <translation>%1/s</translation>
    </message>
    <message>
        <source>আনা যায়নি: %1টি ছবি। পরে নিজে থেকেই আবার চেষ্টা হবে।</source>
        <translation>Could not fetch: %1 pictures. They are tried again later by themselves.</translation>
    </message>
    <message>
        <source>কারণ: %1</source>
        <translation>Reason: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot;-এর জন্য রাখা ছবিগুলো মুছে দেবেন? এতে %2 খালি হবে। পরে আবার আনা যাবে।</source>
        <translation>Free the pictures kept for "%1"? This frees %2. They can be fetched again later.</translation>
    </message>
    <message>
        <source>ছবিগুলো মুছে দেবেন?</source>
        <translation>Free the pictures?</translation>
    </message>
</context>
<context>
    <name>PageReadingStats</name>
    <message>
        <source>পড়ার পরিসংখ্যান</source>
        <translation>Reading statistics</translation>
    </message>
    <message>
        <source>পরিসংখ্যান রাখুন</source>
        <translation>Keep statistics</translation>
    </message>
    <message>
        <source>পড়ার সময় শুধু এই কম্পিউটারেই থাকে, কোথাও পাঠানো হয় না।</source>
        <translation>Reading times stay on this computer only and are sent nowhere.</translation>
    </message>
    <message>
        <source>গত ৩০ দিনে %1টি লেখা পড়া শেষ, %2 মিনিট পড়া</source>
        <translation>In the last 30 days: %1 posts finished, %2 minutes read</translation>
    </message>
    <message>
        <source>সবচেয়ে বেশি এক দিনে %1 %2</source>
        <translation>Most in one day: %1 %2</translation>
    </message>
    <message>
        <source>দিনে পড়ার মিনিট</source>
        <translation>Minutes read per day</translation>
    </message>
    <message>
        <source>মিনিট</source>
        <translation>min</translation>
    </message>
    <message>
        <source>দিনে পড়া শেষ লেখা</source>
        <translation>Posts finished per day</translation>
    </message>
    <message>
        <source>টি</source>
        <translation> posts</translation>
    </message>
    <message>
        <source>ধরন অনুযায়ী</source>
        <translation>By kind</translation>
    </message>
    <message>
        <source>%1: %2টি শেষ, %3 মিনিট</source>
        <translation>%1: %2 finished, %3 min</translation>
    </message>
</context>
<context>
    <name>PageRecent</name>
    <message>
        <source>সম্প্রতি পড়া</source>
        <translation>Recently read</translation>
    </message>
    <message>
        <source>পড়া শেষ</source>
        <translation>Finished</translation>
    </message>
    <message>
        <source>% পড়া</source>
        <translation>% read</translation>
    </message>
    <message>
        <source>এখনো কিছু পড়া হয়নি</source>
        <translation>Nothing read yet</translation>
    </message>
    <message>
        <source>পড়ার পরিসংখ্যান</source>
        <translation>Reading statistics</translation>
    </message>
    <message>
        <source>তালিকা মুছুন</source>
        <translation>Clear the list</translation>
    </message>
    <message>
        <source>সম্প্রতি পড়া তালিকা মুছে ফেলবেন? কোন লেখা পড়া শেষ, সে চিহ্ন থেকে যাবে।</source>
        <translation>Clear the recently read list? Which posts were finished stays marked.</translation>
    </message>
</context>
<context>
    <name>PageSearch</name>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>পৃষ্ঠা </source>
        <translation>Page </translation>
    </message>
    <message>
        <source> - Search</source>
        <translation> - Search</translation>
    </message>
    <message>
        <source>Enter a search term</source>
        <translation>Enter a search term</translation>
    </message>
    <message>
        <source>&apos; - সর্বমোট </source>
        <translation>' - in all </translation>
    </message>
    <message>
        <source>টি কনটেন্ট পাওয়া গিয়েছে</source>
        <translation> contents found</translation>
    </message>
    <message>
        <source>মিলগুলো গোনা গেল না।</source>
        <translation>Could not count the matches.</translation>
    </message>
    <message>
        <source>খোঁজা গেল না।</source>
        <translation>Could not search.</translation>
    </message>
</context>
<context>
    <name>PageSettings</name>
    <message>
        <source>অফলাইনে ছবি</source>
        <translation>Offline pictures</translation>
    </message>
    <message>
        <source>সেটিংস</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>থিম</source>
        <translation>Theme</translation>
    </message>
    <message>
        <source>ইন্টারফেইস ফন্ট</source>
        <translation>Interface font</translation>
    </message>
    <message>
        <source>কন্টেন্ট ফন্ট</source>
        <translation>Content font</translation>
    </message>
    <message>
        <source>লোড ইমেজ</source>
        <translation>Load image</translation>
    </message>
    <message>
        <source>Shuffle Page First</source>
        <translation>Shuffle Page First</translation>
    </message>
    <message>
        <source>ফন্ট সাইজ</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>Fetch New Contents</source>
        <translation>Fetch New Contents</translation>
    </message>
    <message>
        <source>This also automatically runs during app start.</source>
        <translation>This also automatically runs during app start.</translation>
    </message>
    <message>
        <source>থিম: </source>
        <translation>Theme: </translation>
    </message>
    <message>
        <source>ইন্টারফেইস ফন্ট: </source>
        <translation>Interface font: </translation>
    </message>
    <message>
        <source>কন্টেন্ট ফন্ট: </source>
        <translation>Content font: </translation>
    </message>
    <message>
        <source>ফন্ট সাইজ </source>
        <translation>Font size </translation>
    </message>
    <message>
        <source>ফন্ট বড় করুন</source>
        <translation>Larger font</translation>
    </message>
    <message>
        <source>ফন্ট ছোট করুন</source>
        <translation>Smaller font</translation>
    </message>
    <message>
        <source>ভাষা</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>ফন্টের সবচেয়ে বড় আকার </source>
        <translation>The largest font size is </translation>
    </message>
    <message>
        <source>ফন্টের সবচেয়ে ছোট আকার </source>
        <translation>The smallest font size is </translation>
    </message>
</context>
<context>
    <name>PageSingle</name>
    <message>
        <source>ফোল্ডারে রাখা আছে: ফোল্ডার বদলান</source>
        <translation>Filed in a folder: change folders</translation>
    </message>
    <message>
        <source>URL copied in clipboard!</source>
        <translation>URL copied in clipboard!</translation>
    </message>
    <message>
        <source>শেয়ার</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>Full content copied!</source>
        <translation>Full content copied!</translation>
    </message>
    <message>
        <source>কপি</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>প্রিন্ট বা PDF হিসেবে রাখুন (Ctrl+P)</source>
        <translation>Print or save as PDF (Ctrl+P)</translation>
    </message>
    <message>
        <source>PDF ডাউনলোড</source>
        <translation>Download PDF</translation>
    </message>
    <message>
        <source>ফোল্ডারে রাখুন</source>
        <translation>Add to folders</translation>
    </message>
    <message>
        <source>পোস্টের লেখা</source>
        <translation>Post text</translation>
    </message>
    <message>
        <source>শুনুন</source>
        <translation>Listen</translation>
    </message>
    <message>
        <source>ফোল্ডারে রাখা আছে: ফোল্ডার বদলান</source>
        <translation>Filed in folders: change the folders</translation>
    </message>
</context>
<context>
    <name>PageSingleAuthor</name>
    <message>
        <source>পৃষ্ঠা </source>
        <translation>Page </translation>
    </message>
    <message>
        <source>লেখক - </source>
        <translation>Writer - </translation>
    </message>
</context>
<context>
    <name>PageSingleSeries</name>
    <message>
        <source>সিরিজ: </source>
        <translation>Series: </translation>
    </message>
</context>
<context>
    <name>PageStyle</name>
    <message>
        <source>স্বাভাবিক</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>লাইন স্পেসিং</source>
        <translation>Line spacing</translation>
    </message>
    <message>
        <source>কলামের প্রস্থ</source>
        <translation>Column width</translation>
    </message>
    <message>
        <source>সরু</source>
        <translation>Narrow</translation>
    </message>
    <message>
        <source>মাঝারি</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>চওড়া</source>
        <translation>Wide</translation>
    </message>
    <message>
        <source>পুরো জানালা</source>
        <translation>Full window</translation>
    </message>
    <message>
        <source>জাস্টিফাই</source>
        <translation>Justify</translation>
    </message>
    <message>
        <source>প্যারাগ্রাফ স্পেসিং</source>
        <translation>Paragraph spacing</translation>
    </message>
    <message>
        <source>ঘন</source>
        <translation>Compact</translation>
    </message>
    <message>
        <source>খোলামেলা</source>
        <translation>Airy</translation>
    </message>
</context>
<context>
    <name>PaginationButton</name>
    <message>
        <source>পৃষ্ঠা বেছে নিন (মোট %1টি পৃষ্ঠা)</source>
        <translation>Choose a page (%1 pages in all)</translation>
    </message>
    <message>
        <source>পৃষ্ঠা %1, এখন খোলা</source>
        <translation>Page %1, open now</translation>
    </message>
    <message>
        <source>পৃষ্ঠা %1</source>
        <translation>Page %1</translation>
    </message>
</context>
<context>
    <name>PhoneticInput</name>
    <message>
        <source>লেখা হচ্ছে</source>
        <translation>Writing</translation>
    </message>
    <message>
        <source>বাংলা ফোনেটিক লেখা চালু (Ctrl+Space)</source>
        <translation>Bengali phonetic typing on (Ctrl+Space)</translation>
    </message>
    <message>
        <source>বাংলা ফোনেটিক লেখা বন্ধ (Ctrl+Space)</source>
        <translation>Bengali phonetic typing off (Ctrl+Space)</translation>
    </message>
    <message>
        <source>বাংলা ফোনেটিক লেখা</source>
        <translation>Bengali phonetic typing</translation>
    </message>
</context>
<context>
    <name>PictureDownloadIndicator</name>
    <message>
        <source>অফলাইন ছবি নামানো থেমেছে: %1</source>
        <translation>The offline pictures download stopped: %1</translation>
    </message>
    <message>
        <source>অফলাইন ছবি: %1</source>
        <translation>Offline pictures: %1</translation>
    </message>
    <message>
        <source>অফলাইন ছবি: %1টির মধ্যে %2টি রাখা</source>
        <translation>Offline pictures: %2 of %1 kept</translation>
    </message>
</context>
<context>
    <name>PictureFetcher</name>
    <message>
        <source>অন্য ধরনের ঠিকানায় পাঠানো হয়েছে</source>
        <translation>Redirected to another kind of address</translation>
    </message>
    <message>
        <source>%1 সেকেন্ডে পুরো উত্তর আসেনি</source>
        <translation>no whole answer within %1 seconds</translation>
    </message>
    <message>
        <source>%1 MB-এর চেয়ে বড়</source>
        <translation>larger than %1 MB</translation>
    </message>
    <message>
        <source>সাইট অপেক্ষা করতে বলেছে (%1)</source>
        <translation>The site asked to wait (%1)</translation>
    </message>
    <message>
        <source>সাইট উত্তর দিচ্ছে না</source>
        <translation>The site does not answer</translation>
    </message>
    <message>
        <source>সাইটে পৌঁছানো যাচ্ছে না: </source>
        <translation>The site cannot be reached: </translation>
    </message>
    <message>
        <source>সাইটের উত্তর %1</source>
        <translation>The site answered %1</translation>
    </message>
    <message>
        <source>উত্তর আসেনি</source>
        <translation>No answer came</translation>
    </message>
    <message>
        <source>ছবিটি জায়গামতো রাখা গেল না</source>
        <translation>The picture could not be put in place</translation>
    </message>
</context>
<context>
    <name>PictureKeeper</name>
    <message>
        <source>ছবির তালিকা পড়া গেল না: </source>
        <translation>The list of pictures could not be read: </translation>
    </message>
    <message>
        <source>রাখা ছবির তালিকা লেখা গেল না (%1)।</source>
        <translation>The list of kept pictures could not be written (%1).</translation>
    </message>
    <message>
        <source>%1: %2-এ আবার চেষ্টা হবে।</source>
        <translation>%1: tried again at %2.</translation>
    </message>
    <message>
        <source>ডিস্কে জায়গা নেই: খালি আছে %1 (১ GB সবসময় খালি রাখা হয়)। জায়গা খালি হলে ছবি নামানো নিজে থেকেই আবার চলবে।</source>
        <translation>No room on the disk: %1 free (1 GB is always left free). The download resumes by itself when there is room.</translation>
    </message>
    <message>
        <source>রাখা ছবি %1 সীমায় পৌঁছেছে। চালিয়ে যেতে সীমা বাড়ান বা কোনো ধরনের ছবি মুছে দিন।</source>
        <translation>The kept pictures reached the %1 limit. Raise the limit or free a kind to go on.</translation>
    </message>
    <message>
        <source>একটি ছবি ডিস্কে লেখা গেল না (%1)। অর্ধেক লেখা কিছু রাখা হয়নি। সমস্যা মিটিয়ে &quot;আবার চালু&quot; চাপুন।</source>
        <translation>A picture could not be written to disk (%1). Nothing half-written was kept. Mend the problem and press "Resume".</translation>
    </message>
</context>
<context>
    <name>PictureStore</name>
    <message>
        <source>JPEG ছবিটি অসম্পূর্ণ</source>
        <translation>The JPEG picture is incomplete</translation>
    </message>
    <message>
        <source>PNG ছবিটি অসম্পূর্ণ</source>
        <translation>The PNG picture is incomplete</translation>
    </message>
    <message>
        <source>GIF ছবিটি অসম্পূর্ণ</source>
        <translation>The GIF picture is incomplete</translation>
    </message>
    <message>
        <source>WebP ছবিটি অসম্পূর্ণ</source>
        <translation>The WebP picture is incomplete</translation>
    </message>
    <message>
        <source>উত্তরটি খালি</source>
        <translation>The answer is empty</translation>
    </message>
    <message>
        <source>SVG ছবিটি নিজের বাইরের কিছু চায়</source>
        <translation>The SVG picture asks for something outside itself</translation>
    </message>
    <message>
        <source>উত্তরটি কোনো ছবি নয়</source>
        <translation>The answer is not a picture</translation>
    </message>
    <message>
        <source>ছবিটি খোলা যায় না: </source>
        <translation>The picture cannot be opened: </translation>
    </message>
    <message>
        <source>ফাইলটি পড়া যায় না</source>
        <translation>The file cannot be read</translation>
    </message>
</context>
<context>
    <name>PostPrint</name>
    <message>
        <source>প্রিন্ট: </source>
        <translation>Print: </translation>
    </message>
    <message>
        <source>প্রিন্টার চালু করা গেল না।</source>
        <translation>The printer could not be started.</translation>
    </message>
    <message>
        <source>PDF হিসেবে রাখুন</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>রাখা হলো: </source>
        <translation>Saved: </translation>
    </message>
    <message>
        <source>রাখা গেল না: </source>
        <translation>Not saved: </translation>
    </message>
</context>
<context>
    <name>PostUi</name>
    <message>
        <source> MIN READ</source>
        <translation> MIN READ</translation>
    </message>
    <message>
        <source>Copied short url!</source>
        <translation>Copied short url!</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>ফোল্ডারের নাম</source>
        <translation>Folder name</translation>
    </message>
    <message>
        <source>নতুন ফোল্ডারের নাম</source>
        <translation>Name of the new folder</translation>
    </message>
    <message>
        <source>নতুন ফোল্ডার</source>
        <translation>New folder</translation>
    </message>
    <message>
        <source>ফোল্ডারের একটি নাম লিখুন।</source>
        <translation>Enter a name for the folder.</translation>
    </message>
</context>
<context>
    <name>ReadMarkUi</name>
    <message>
        <source>পড়া শেষ</source>
        <translation>Finished</translation>
    </message>
    <message>
        <source>নতুন</source>
        <translation>New</translation>
    </message>
    <message>
        <source>%1% পড়া হয়েছে</source>
        <translation>%1% read</translation>
    </message>
    <message>
        <source>নতুন, পড়া হয়নি</source>
        <translation>New, not read</translation>
    </message>
    <message>
        <source>পড়া হয়নি</source>
        <translation>Not read</translation>
    </message>
    <message>
        <source>আর %1 মিনিট</source>
        <translation>%1 min left</translation>
    </message>
    <message>
        <source>আজ %1</source>
        <translation>Today %1</translation>
    </message>
    <message>
        <source>গতকাল %1</source>
        <translation>Yesterday %1</translation>
    </message>
</context>
<context>
    <name>ReadingProgress</name>
    <message>
        <source>পড়া শেষ</source>
        <translation>Finished</translation>
    </message>
    <message>
        <source>পড়ার অগ্রগতি</source>
        <translation>Reading progress</translation>
    </message>
</context>
<context>
    <name>Repo</name>
    <message>
        <source>বুকমার্কের ডেটাবেস নষ্ট, তাই ফোল্ডার ও এলোমেলো ক্রম বন্ধ। ফাইলটি যেমন ছিল তেমনই আছে এখানে: %1</source>
        <translation>The bookmark database is damaged, so folders and shuffle are off. It was left untouched at %1</translation>
    </message>
    <message>
        <source>Database `</source>
        <translation>Database `</translation>
    </message>
    <message>
        <source>` doesn&apos;t exists</source>
        <translation>` doesn't exists</translation>
    </message>
</context>
<context>
    <name>Router</name>
    <message>
        <source>Not found!</source>
        <translation>Not found!</translation>
    </message>
</context>
<context>
    <name>ScreenParts</name>
    <message>
        <source>খুঁজুন</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>সেটিংস</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>SearchExtras</name>
    <message>
        <source>আপনি কি %1 খুঁজছেন?</source>
        <translation>Did you mean %1?</translation>
    </message>
    <message>
        <source>লেখক</source>
        <translation>Writer</translation>
    </message>
    <message>
        <source>এই লেখকের সব লেখা</source>
        <translation>All posts of this writer</translation>
    </message>
    <message>
        <source>কাছাকাছি বানানে</source>
        <translation>In a close spelling</translation>
    </message>
    <message>
        <source>মিলেছে: %1</source>
        <translation>Matched: %1</translation>
    </message>
</context>
<context>
    <name>SearchFilters</name>
    <message>
        <source>সব</source>
        <translation>All</translation>
    </message>
    <message>
        <source>আমার হাইলাইট ও নোটে</source>
        <translation>In my highlights and notes</translation>
    </message>
    <message>
        <source>কোন ধরনের লেখায় খোঁজা হবে</source>
        <translation>Which kinds of posts to search</translation>
    </message>
    <message>
        <source>লেখক বেছে নিন</source>
        <translation>Choose a writer</translation>
    </message>
    <message>
        <source>সব লেখক</source>
        <translation>All writers</translation>
    </message>
</context>
<context>
    <name>SearchSuggestions</name>
    <message>
        <source>খোঁজার পরামর্শ</source>
        <translation>Search suggestions</translation>
    </message>
    <message>
        <source>লেখক: %1</source>
        <translation>Writer: %1</translation>
    </message>
    <message>
        <source>এই লেখকের সব লেখা</source>
        <translation>All posts of this writer</translation>
    </message>
    <message>
        <source>লেখাটি খুলুন</source>
        <translation>Open the post</translation>
    </message>
</context>
<context>
    <name>SeriesResume</name>
    <message>
        <source>যেখানে থেমেছিলেন: পর্ব %1 — %2</source>
        <translation>Where you stopped: episode %1 — %2</translation>
    </message>
</context>
<context>
    <name>SettingsPageStyle</name>
    <message>
        <source>নমুনা</source>
        <translation>Sample</translation>
    </message>
</context>
<context>
    <name>SingleHighlights</name>
    <message>
        <source>আগে লেখার কিছু অংশ বেছে নিন</source>
        <translation>First select part of the post</translation>
    </message>
</context>
<context>
    <name>SingleReadingPlace</name>
    <message>
        <source>যেখানে থেমেছিলেন, সেখানে ফিরলেন</source>
        <translation>Back where you left off</translation>
    </message>
</context>
<context>
    <name>SiteConfig</name>
    <message>
        <source>মুলপাতা</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>ছড়ানো মুক্তা</source>
        <translation>Scattered pearls</translation>
    </message>
    <message>
        <source>ইতিহাসের পাতা</source>
        <translation>History</translation>
    </message>
    <message>
        <source>গ্যালারী</source>
        <translation>Gallery</translation>
    </message>
    <message>
        <source>সিরিজ</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>পর্ব</source>
        <translation>Episodes</translation>
    </message>
    <message>
        <source>প্যারেন্টীং</source>
        <translation>Parenting</translation>
    </message>
    <message>
        <source>কবিতা</source>
        <translation>Poems</translation>
    </message>
    <message>
        <source>ড্রাইভ</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>দেওয়াল চিত্র</source>
        <translation>Posters</translation>
    </message>
    <message>
        <source>তালিকাসমুহ</source>
        <translation>Lists</translation>
    </message>
    <message>
        <source>লেখকগণ</source>
        <translation>Writers</translation>
    </message>
    <message>
        <source>সম্প্রতি পড়া</source>
        <translation>Recently read</translation>
    </message>
    <message>
        <source>হাইলাইট ও নোট</source>
        <translation>Highlights and notes</translation>
    </message>
    <message>
        <source>প্রয়োজনীয় লিংক</source>
        <translation>Useful links</translation>
    </message>
    <message>
        <source>যোগাযোগ</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>শেয়ার</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>এপ রেটিং</source>
        <translation>Rate the app</translation>
    </message>
    <message>
        <source>ভিজিট ব্লগ</source>
        <translation>Visit the blog</translation>
    </message>
</context>
<context>
    <name>Speech</name>
    <message>
        <source>কোনো সাউন্ড ডিভাইস পাওয়া যায়নি: স্পিকার বা হেডফোন লাগান, বা pipewire-pulse প্যাকেজটি ইনস্টল করুন</source>
        <translation>No sound device found: plug in speakers or headphones, or install the pipewire-pulse package</translation>
    </message>
    <message>
        <source>বাংলা কণ্ঠ পাওয়া যায়নি: espeak-ng-data প্যাকেজটি ইনস্টল করুন</source>
        <translation>No Bengali voice found: install the espeak-ng-data package</translation>
    </message>
    <message>
        <source>বাংলা কণ্ঠটি এখন আরেক জায়গায় পড়ছে</source>
        <translation>The Bengali voice is reading elsewhere now</translation>
    </message>
    <message>
        <source>এই লেখায় পড়ে শোনানোর মতো কোনো লেখা নেই</source>
        <translation>This post has no text to read aloud</translation>
    </message>
    <message>
        <source>পড়ে শোনানো মাঝপথে থেমে গেছে: কণ্ঠটি এই বাক্যটি পড়তে পারেনি</source>
        <translation>Reading aloud stopped midway: the voice could not read this sentence</translation>
    </message>
</context>
<context>
    <name>SpeechBar</name>
    <message>
        <source>পড়ে শোনানো</source>
        <translation>Reading aloud</translation>
    </message>
    <message>
        <source>আগের বাক্য</source>
        <translation>Previous sentence</translation>
    </message>
    <message>
        <source>থামান</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>পরের বাক্য</source>
        <translation>Next sentence</translation>
    </message>
    <message>
        <source>ধীরে</source>
        <translation>Slower</translation>
    </message>
    <message>
        <source>দ্রুত</source>
        <translation>Faster</translation>
    </message>
    <message>
        <source>শোনা বন্ধ করুন</source>
        <translation>Stop listening</translation>
    </message>
    <message>
        <source>পরেরটাও শুনুন</source>
        <translation>Listen to the next one too</translation>
    </message>
    <message>
        <source>কণ্ঠের কাছে ফিরুন</source>
        <translation>Back to the voice</translation>
    </message>
    <message>
        <source>যেখানে থেমেছিলেন সেখান থেকে শুনুন</source>
        <translation>Listen from where you stopped</translation>
    </message>
    <message>
        <source>চালিয়ে যান</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>গতি %1 গুণ</source>
        <translation>Speed %1×</translation>
    </message>
</context>
<context>
    <name>SyncCheck</name>
    <message>
        <source>সাইটে যোগাযোগ হচ্ছে…</source>
        <translation>Connecting to the site…</translation>
    </message>
    <message>
        <source>সাইটের উত্তরের অপেক্ষা…</source>
        <translation>Waiting for the site…</translation>
    </message>
    <message>
        <source>এন্ট্রি মেলানো হচ্ছে: %2টির মধ্যে %1টি</source>
        <translation>Comparing entries: %1 of %2</translation>
    </message>
    <message>
        <source>লেখা আনা হলো: %2টির মধ্যে %1টি</source>
        <translation>Posts fetched: %1 of %2</translation>
    </message>
</context>
<context>
    <name>SyncOutcome</name>
    <message>
        <source>ইন্টারনেট সংযোগ নেই: সাইটে পৌঁছানো গেল না।</source>
        <translation>No internet connection: the site could not be reached.</translation>
    </message>
    <message>
        <source>সাইট একটি ত্রুটি জানাল (%1)। পরে আবার চেষ্টা করুন।</source>
        <translation>The site answered with an error (%1). Try again later.</translation>
    </message>
    <message>
        <source>সাইটের উত্তর ঠিকমতো পড়া গেল না। পরে আবার চেষ্টা করুন।</source>
        <translation>The site's answer was malformed. Try again later.</translation>
    </message>
    <message>
        <source>সাইট সময়মতো উত্তর দিল না। পরে আবার চেষ্টা করুন।</source>
        <translation>The site did not answer in time. Try again later.</translation>
    </message>
    <message>
        <source>সাইটের লেখার তালিকা অসম্পূর্ণ, তাই কিছুই বদলানো হয়নি। পরে আবার চেষ্টা করুন।</source>
        <translation>The site's list of posts was incomplete, so nothing was changed. Try again later.</translation>
    </message>
    <message>
        <source>নতুন কনটেন্ট রাখা গেল না।</source>
        <translation>The new contents could not be saved.</translation>
    </message>
    <message>
        <source>বাতিল হয়েছে।</source>
        <translation>Cancelled.</translation>
    </message>
    <message numerus="yes">
        <source>সাইটের তালিকায় আপনার %1টি লেখা নেই, বিশ্বাস করার পক্ষে অনেক বেশি, তাই কোনোটি মোছা হয়নি।</source>
        <translation>
            <numerusform>The site's list left out %1 of your posts, too many to trust, so none were deleted.</numerusform>
            <numerusform>The site's list left out %1 of your posts, too many to trust, so none were deleted.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1টি এন্ট্রি দেখা হলো: সব কনটেন্ট আগেই হালনাগাদ।</source>
        <translation>
            <numerusform>Checked %1 entry: every content is updated already.</numerusform>
            <numerusform>Checked %1 entries: every content is updated already.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1টি লেখা মোছা হলো।</source>
        <translation>
            <numerusform>%1 post deleted.</numerusform>
            <numerusform>%1 posts deleted.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1টি এন্ট্রি দেখা হলো</source>
        <translation>
            <numerusform>Checked %1 entry</numerusform>
            <numerusform>Checked %1 entries</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, বদলানো %1টির মধ্যে %2টি লেখা আনা হলো</source>
        <translation>
            <numerusform>, fetched %2 of %1 changed post</numerusform>
            <numerusform>, fetched %2 of %1 changed posts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %1টি লেখা বদলেছে</source>
        <translation>
            <numerusform>, %1 post changed</numerusform>
            <numerusform>, %1 posts changed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %1টি লেখা মোছা হলো</source>
        <translation>
            <numerusform>, deleted %1 post</numerusform>
            <numerusform>, deleted %1 posts</numerusform>
        </translation>
    </message>
    <message>
        <source>।</source>
        <translation>.</translation>
    </message>
    <message numerus="yes">
        <source>সাইটের উত্তরে %1টি লেখা পড়া গেল না; পরের বার সেগুলো আবার চাওয়া হবে।</source>
        <translation>
            <numerusform>%1 post in the site's answer could not be read and will be asked for again next time.</numerusform>
            <numerusform>%1 posts in the site's answer could not be read and will be asked for again next time.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>বদলানো %1টি লেখা ডাউনলোড হচ্ছে…</source>
        <translation>
            <numerusform>Downloading %1 changed post…</numerusform>
            <numerusform>Downloading %1 changed posts…</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Theme</name>
    <message>
        <source>SYSTEM</source>
        <translation>SYSTEM</translation>
    </message>
    <message>
        <source>LIGHT</source>
        <translation>LIGHT</translation>
    </message>
    <message>
        <source>DARK</source>
        <translation>DARK</translation>
    </message>
    <message>
        <source>DARK 2.0</source>
        <translation>DARK 2.0</translation>
    </message>
    <message>
        <source>DARK BLUE</source>
        <translation>DARK BLUE</translation>
    </message>
    <message>
        <source>DARK BLUE 2.0</source>
        <translation>DARK BLUE 2.0</translation>
    </message>
    <message>
        <source>AUTO</source>
        <translation>AUTO</translation>
    </message>
    <message>
        <source>HIGH CONTRAST</source>
        <translation>HIGH CONTRAST</translation>
    </message>
    <message>
        <source>HIGH CONTRAST DARK</source>
        <translation>HIGH CONTRAST DARK</translation>
    </message>
    <message>
        <source>SEPIA</source>
        <translation>SEPIA</translation>
    </message>
</context>
<context>
    <name>TypedNumber</name>
    <message>
        <source>একটি সংখ্যা লিখুন</source>
        <translation>Enter a number</translation>
    </message>
    <message>
        <source>শুধু অঙ্ক লিখুন (০–৯ বা 0–9)</source>
        <translation>Digits only, please (0–9 or ০–৯)</translation>
    </message>
    <message>
        <source>সংখ্যাটি অনেক বড়</source>
        <translation>The number is too large</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>New version (</source>
        <translation>New version (</translation>
    </message>
    <message>
        <source>) available!</source>
        <translation>) available!</translation>
    </message>
    <message>
        <source>What&apos;s new in there?
</source>
        <translation>What's new in there?
</translation>
    </message>
    <message>
        <source>
Please update...</source>
        <translation>
Please update...</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>ডিস্কে আর জায়গা নেই</source>
        <translation>The disk is full</translation>
    </message>
    <message>
        <source>ডিস্কে আপনার জন্য বরাদ্দ জায়গা ফুরিয়েছে</source>
        <translation>Your disk quota is used up</translation>
    </message>
    <message>
        <source>ফাইলটি এই ব্যবস্থায় অনুমোদিত আকারের চেয়ে বড়</source>
        <translation>The file is larger than this system allows</translation>
    </message>
    <message>
        <source>এখানে লেখার অনুমতি নেই</source>
        <translation>No permission to write here</translation>
    </message>
    <message>
        <source>ডিস্কটি শুধু পড়ার জন্য</source>
        <translation>The disk is read-only</translation>
    </message>
    <message>
        <source>ফোল্ডারটি নেই</source>
        <translation>The folder does not exist</translation>
    </message>
    <message>
        <source>ফাইলের নাম নেই</source>
        <translation>The file has no name</translation>
    </message>
</context>
<context>
    <name>xUI</name>
    <message>
        <source>একটি পোস্ট নম্বর লিখুন।</source>
        <translation>Enter a post number.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; পোস্ট নম্বর নয়: কেবল অঙ্ক লিখুন (০–৯ বা 0–9)।</source>
        <translation>"%1" is not a post number: type digits only (0–9 or ০–৯).</translation>
    </message>
    <message>
        <source>এত বড় কোনো পোস্ট নম্বর নেই।</source>
        <translation>There is no post number that large.</translation>
    </message>
</context>
</TS>
