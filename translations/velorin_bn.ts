<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bn_BD" sourcelanguage="bn_BD">
<context>
    <name>AppBar</name>
    <message>
        <source>ফিরে যান</source>
        <translation>ফিরে যান</translation>
    </message>
</context>
<context>
    <name>AppCli</name>
    <message>
        <source>Could not open </source>
        <translation>খোলা গেল না: </translation>
    </message>
    <message>
        <source>Not found!</source>
        <translation>পাওয়া যায়নি!</translation>
    </message>
</context>
<context>
    <name>AppShortcuts</name>
    <message>
        <source>খুঁজুন</source>
        <translation>খুঁজুন</translation>
    </message>
    <message>
        <source>বুকমার্ক</source>
        <translation>বুকমার্ক</translation>
    </message>
    <message>
        <source>সেটিংস</source>
        <translation>সেটিংস</translation>
    </message>
    <message>
        <source>সম্প্রতি পড়া</source>
        <translation>সম্প্রতি পড়া</translation>
    </message>
    <message>
        <source>হাইলাইট ও নোট</source>
        <translation>হাইলাইট ও নোট</translation>
    </message>
    <message>
        <source>বেছে নেওয়া অংশ হাইলাইট (শেষ রঙে)</source>
        <translation>বেছে নেওয়া অংশ হাইলাইট (শেষ রঙে)</translation>
    </message>
    <message>
        <source>বেছে নেওয়া অংশ বা হাইলাইটের বার</source>
        <translation>বেছে নেওয়া অংশ বা হাইলাইটের বার</translation>
    </message>
    <message>
        <source>বড় লেখা</source>
        <translation>বড় লেখা</translation>
    </message>
    <message>
        <source>ছোট লেখা</source>
        <translation>ছোট লেখা</translation>
    </message>
    <message>
        <source>লেখার আকার আবার ১৮</source>
        <translation>লেখার আকার আবার ১৮</translation>
    </message>
    <message>
        <source>খোলা লেখাটি ফোল্ডারে রাখুন</source>
        <translation>খোলা লেখাটি ফোল্ডারে রাখুন</translation>
    </message>
    <message>
        <source>খোলা লেখায় খুঁজুন</source>
        <translation>খোলা লেখায় খুঁজুন</translation>
    </message>
    <message>
        <source>খোলা লেখাটি প্রিন্ট করুন (বা PDF হিসেবে রাখুন)</source>
        <translation>খোলা লেখাটি প্রিন্ট করুন (বা PDF হিসেবে রাখুন)</translation>
    </message>
    <message>
        <source>খোলা লেখাটি PDF হিসেবে রাখুন</source>
        <translation>খোলা লেখাটি PDF হিসেবে রাখুন</translation>
    </message>
    <message>
        <source>পরের লেখা</source>
        <translation>পরের লেখা</translation>
    </message>
    <message>
        <source>আগের লেখা</source>
        <translation>আগের লেখা</translation>
    </message>
    <message>
        <source>এক পর্দা নিচে</source>
        <translation>এক পর্দা নিচে</translation>
    </message>
    <message>
        <source>এক পর্দা ওপরে</source>
        <translation>এক পর্দা ওপরে</translation>
    </message>
    <message>
        <source>এক লাইন নিচে</source>
        <translation>এক লাইন নিচে</translation>
    </message>
    <message>
        <source>এক লাইন ওপরে</source>
        <translation>এক লাইন ওপরে</translation>
    </message>
    <message>
        <source>একেবারে ওপরে</source>
        <translation>একেবারে ওপরে</translation>
    </message>
    <message>
        <source>একেবারে শেষে</source>
        <translation>একেবারে শেষে</translation>
    </message>
    <message>
        <source>ফিরে যান</source>
        <translation>ফিরে যান</translation>
    </message>
    <message>
        <source>পূর্ণ পর্দা চালু বা বন্ধ</source>
        <translation>পূর্ণ পর্দা চালু বা বন্ধ</translation>
    </message>
    <message>
        <source>বন্ধ করুন</source>
        <translation>বন্ধ করুন</translation>
    </message>
    <message>
        <source>শর্টকাটের এই তালিকা</source>
        <translation>শর্টকাটের এই তালিকা</translation>
    </message>
    <message>
        <source>কিবোর্ড শর্টকাট</source>
        <translation>কিবোর্ড শর্টকাট</translation>
    </message>
    <message>
        <source>সোজা মূল পাতায় (মাঝের সব পাতা পেরিয়ে)</source>
        <translation>সোজা মূল পাতায় (মাঝের সব পাতা পেরিয়ে)</translation>
    </message>
    <message>
        <source>লেখার ঘরে বাংলা ফোনেটিক লেখা চালু বা বন্ধ</source>
        <translation>লেখার ঘরে বাংলা ফোনেটিক লেখা চালু বা বন্ধ</translation>
    </message>
    <message>
        <source>খোলা লেখাটি শুনুন; শোনার সময় থামান বা চালিয়ে যান</source>
        <translation>খোলা লেখাটি শুনুন; শোনার সময় থামান বা চালিয়ে যান</translation>
    </message>
    <message>
        <source>শোনার সময়: আগের বাক্য</source>
        <translation>শোনার সময়: আগের বাক্য</translation>
    </message>
    <message>
        <source>শোনার সময়: পরের বাক্য</source>
        <translation>শোনার সময়: পরের বাক্য</translation>
    </message>
    <message>
        <source>শোনার সময়: দ্রুত</source>
        <translation>শোনার সময়: দ্রুত</translation>
    </message>
    <message>
        <source>শোনার সময়: ধীরে</source>
        <translation>শোনার সময়: ধীরে</translation>
    </message>
    <message>
        <source>শোনা বন্ধ করুন</source>
        <translation>শোনা বন্ধ করুন</translation>
    </message>
    <message>
        <source>শোনার সময়: কণ্ঠের কাছে ফিরুন</source>
        <translation>শোনার সময়: কণ্ঠের কাছে ফিরুন</translation>
    </message>
</context>
<context>
    <name>Archive</name>
    <message>
        <source>য়</source>
        <translation>য়</translation>
    </message>
    <message>
        <source>ে</source>
        <translation>ে</translation>
    </message>
    <message>
        <source>তে</source>
        <translation>তে</translation>
    </message>
    <message>
        <source>-এ</source>
        <translation>-এ</translation>
    </message>
    <message>
        <source>সর্বমোট কনটেন্টঃ %1টি</source>
        <translation>সর্বমোট কনটেন্ট: %1টি</translation>
    </message>
    <message>
        <source>সর্বমোট পর্বঃ %1টি</source>
        <translation>সর্বমোট পর্ব: %1টি</translation>
    </message>
</context>
<context>
    <name>BodyPieces</name>
    <message>
        <source>ভিডিও</source>
        <translation>ভিডিও</translation>
    </message>
    <message>
        <source>অডিও</source>
        <translation>অডিও</translation>
    </message>
    <message>
        <source>এমবেড করা পাতা</source>
        <translation>এমবেড করা পাতা</translation>
    </message>
</context>
<context>
    <name>BookmarkFolderGrid</name>
    <message>
        <source>এই ফোল্ডারে এখনো কোন আইটেম এড করা হয় নি!</source>
        <translation>এই ফোল্ডারে এখনো কোনো লেখা যোগ করা হয়নি!</translation>
    </message>
    <message>
        <source>লেখাগুলো: </source>
        <translation>লেখাগুলো: </translation>
    </message>
    <message>
        <source>বেছে নেওয়া</source>
        <translation>বেছে নেওয়া</translation>
    </message>
    <message>
        <source>বেছে নেওয়া নয়</source>
        <translation>বেছে নেওয়া নয়</translation>
    </message>
    <message>
        <source>
বদলাতে চেপে ধরে রাখুন বা ডান-ক্লিক করুন</source>
        <translation>
বদলাতে চেপে ধরে রাখুন বা ডান-ক্লিক করুন</translation>
    </message>
</context>
<context>
    <name>BookmarkItemsView</name>
    <message>
        <source>ফোল্ডারের লেখাগুলো</source>
        <translation>ফোল্ডারের লেখাগুলো</translation>
    </message>
</context>
<context>
    <name>BookmarkProvider</name>
    <message>
        <source>&quot;%1&quot; ফোল্ডারের রং পড়া গেল না: এটি সাধারণ রঙে দেখানো হচ্ছে।</source>
        <translation>"%1" ফোল্ডারের রং পড়া গেল না: এটি সাধারণ রঙে দেখানো হচ্ছে।</translation>
    </message>
</context>
<context>
    <name>BookmarkTransferSheet</name>
    <message>
        <source>Paste</source>
        <translation>পেস্ট</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>কপি</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>ইমপোর্ট</translation>
    </message>
</context>
<context>
    <name>CardArchive</name>
    <message>
        <source>খুলুন</source>
        <translation>খুলুন</translation>
    </message>
    <message>
        <source>লেখকের সব লেখা: %1</source>
        <translation>লেখকের সব লেখা: %1</translation>
    </message>
    <message>
        <source>পোস্ট নম্বর %1-এর ছোট লিংক কপি করুন</source>
        <translation>পোস্ট নম্বর %1-এর ছোট লিংক কপি করুন</translation>
    </message>
</context>
<context>
    <name>ChoiceChips</name>
    <message>
        <source> (বেছে নেওয়া)</source>
        <translation> (বেছে নেওয়া)</translation>
    </message>
</context>
<context>
    <name>ComponentArchive</name>
    <message>
        <source>এলোমেলো</source>
        <translation>এলোমেলো</translation>
    </message>
</context>
<context>
    <name>ComponentAuthorBox</name>
    <message>
        <source>BY</source>
        <translation>লিখেছেন</translation>
    </message>
    <message>
        <source>Unknown Author</source>
        <translation>অজানা লেখক</translation>
    </message>
    <message>
        <source>Original Content Link</source>
        <translation>মূল কনটেন্টের লিংক</translation>
    </message>
</context>
<context>
    <name>ComponentConfirm</name>
    <message>
        <source>ডিলিট?</source>
        <translation>মুছবেন?</translation>
    </message>
</context>
<context>
    <name>ComponentDemoFolders</name>
    <message>
        <source>নমুনা ফোল্ডার যোগ হচ্ছে</source>
        <translation>নমুনা ফোল্ডার যোগ হচ্ছে</translation>
    </message>
    <message>
        <source>নমুনা ফোল্ডার যোগ করা গেল না!</source>
        <translation>নমুনা ফোল্ডার যোগ করা গেল না!</translation>
    </message>
    <message>
        <source>কোন ফোল্ডার এড করা হয় নি!</source>
        <translation>কোনো ফোল্ডার যোগ করা হয়নি!</translation>
    </message>
    <message>
        <source>Insert Demo Folders</source>
        <translation>নমুনা ফোল্ডার যোগ করুন</translation>
    </message>
    <message>
        <source>নষ্ট ফোল্ডার ফাইল: </source>
        <translation>নষ্ট ফোল্ডার ফাইল: </translation>
    </message>
    <message>
        <source>ফোল্ডারের ফাইলটি নষ্ট, তাই এখন কোন ফোল্ডারে রাখা বা ফোল্ডার বানানো যাবে না। ফাইলটি আছে এখানেঃ</source>
        <translation>ফোল্ডারের ফাইলটি নষ্ট, তাই এখন কোনো ফোল্ডারে রাখা বা ফোল্ডার বানানো যাবে না। ফাইলটি আছে এখানে:</translation>
    </message>
    <message>
        <source>ফোল্ডারের ফাইলটি নষ্ট হয়ে গেছে, তাই এখন ফোল্ডার দেখা, বানানো বা বদলানো যাবে না। ফাইলটিতে হাত দেওয়া হয় নি, সেটি আছে এখানেঃ</source>
        <translation>ফোল্ডারের ফাইলটি নষ্ট হয়ে গেছে, তাই এখন ফোল্ডার দেখা, বানানো বা বদলানো যাবে না। ফাইলটিতে হাত দেওয়া হয়নি, সেটি আছে এখানে:</translation>
    </message>
</context>
<context>
    <name>ComponentDrawer</name>
    <message>
        <source>App link is copied to clipboard, you can paste now!</source>
        <translation>অ্যাপের লিংক ক্লিপবোর্ডে কপি হয়েছে, এখন পেস্ট করতে পারেন!</translation>
    </message>
</context>
<context>
    <name>ComponentFindBar</name>
    <message>
        <source>লেখায় খুঁজুন</source>
        <translation>লেখায় খুঁজুন</translation>
    </message>
    <message>
        <source>আগের মিল (Shift+F3)</source>
        <translation>আগের মিল (Shift+F3)</translation>
    </message>
    <message>
        <source>পরের মিল (F3)</source>
        <translation>পরের মিল (F3)</translation>
    </message>
    <message>
        <source>খোঁজা বন্ধ (Esc)</source>
        <translation>খোঁজা বন্ধ (Esc)</translation>
    </message>
</context>
<context>
    <name>ComponentHighlightBar</name>
    <message>
        <source>নোট</source>
        <translation>নোট</translation>
    </message>
    <message>
        <source>নোট (N)</source>
        <translation>নোট (N)</translation>
    </message>
    <message>
        <source>কপি</source>
        <translation>কপি</translation>
    </message>
    <message>
        <source>কপি (C)</source>
        <translation>কপি (C)</translation>
    </message>
    <message>
        <source>হাইলাইট মুছুন</source>
        <translation>হাইলাইট মুছুন</translation>
    </message>
    <message>
        <source>হাইলাইট মুছুন (Delete)</source>
        <translation>হাইলাইট মুছুন (Delete)</translation>
    </message>
    <message>
        <source>আপনার ভাবনা লিখুন…</source>
        <translation>আপনার ভাবনা লিখুন…</translation>
    </message>
    <message>
        <source>বাতিল</source>
        <translation>বাতিল</translation>
    </message>
    <message>
        <source>বাতিল (Esc)</source>
        <translation>বাতিল (Esc)</translation>
    </message>
    <message>
        <source>রাখুন</source>
        <translation>রাখুন</translation>
    </message>
    <message>
        <source>নোট রাখুন</source>
        <translation>নোট রাখুন</translation>
    </message>
    <message>
        <source>নোট রাখুন (Ctrl+Enter)</source>
        <translation>নোট রাখুন (Ctrl+Enter)</translation>
    </message>
    <message>
        <source> হাইলাইট</source>
        <translation> হাইলাইট</translation>
    </message>
    <message>
        <source>নোট: </source>
        <translation>নোট: </translation>
    </message>
    <message>
        <source>হাইলাইট: </source>
        <translation>হাইলাইট: </translation>
    </message>
    <message>
        <source>নতুন হাইলাইট: </source>
        <translation>নতুন হাইলাইট: </translation>
    </message>
    <message>
        <source>নোট — “</source>
        <translation>নোট — “</translation>
    </message>
</context>
<context>
    <name>ContentUpgrade</name>
    <message>
        <source>Upgrading database!</source>
        <translation>ডেটাবেস হালনাগাদ হচ্ছে!</translation>
    </message>
    <message>
        <source>Database upgrade completed!</source>
        <translation>ডেটাবেস হালনাগাদ শেষ!</translation>
    </message>
</context>
<context>
    <name>ContinueShelf</name>
    <message>
        <source>পড়া চালিয়ে যান</source>
        <translation>পড়া চালিয়ে যান</translation>
    </message>
    <message>
        <source>পড়া চালিয়ে যান খুলুন</source>
        <translation>পড়া চালিয়ে যান খুলুন</translation>
    </message>
    <message>
        <source>পড়া চালিয়ে যান ভাঁজ করুন</source>
        <translation>পড়া চালিয়ে যান ভাঁজ করুন</translation>
    </message>
    <message>
        <source>%1 তাক থেকে সরান</source>
        <translation>%1 তাক থেকে সরান</translation>
    </message>
    <message>
        <source>তাক থেকে সরান</source>
        <translation>তাক থেকে সরান</translation>
    </message>
</context>
<context>
    <name>DialogConfirm</name>
    <message>
        <source>হ্যাঁ</source>
        <translation>হ্যাঁ</translation>
    </message>
    <message>
        <source>না</source>
        <translation>না</translation>
    </message>
    <message>
        <source>প্রশ্ন</source>
        <translation>প্রশ্ন</translation>
    </message>
</context>
<context>
    <name>DialogFetch</name>
    <message>
        <source>Fetch New Contents</source>
        <translation>নতুন কনটেন্ট আনুন</translation>
    </message>
    <message>
        <source>আনার অবস্থা</source>
        <translation>আনার অবস্থা</translation>
    </message>
    <message>
        <source>ঠিক আছে</source>
        <translation>ঠিক আছে</translation>
    </message>
    <message>
        <source>বাতিল</source>
        <translation>বাতিল</translation>
    </message>
</context>
<context>
    <name>DrawerNewPosts</name>
    <message>
        <source>নতুন লেখা</source>
        <translation>নতুন লেখা</translation>
    </message>
    <message>
        <source>%1 নতুন</source>
        <translation>%1 নতুন</translation>
    </message>
    <message>
        <source>%1টি নতুন লেখা</source>
        <translation>%1টি নতুন লেখা</translation>
    </message>
</context>
<context>
    <name>EpisodeLine</name>
    <message>
        <source>পর্ব %1 / %2</source>
        <translation>পর্ব %1 / %2</translation>
    </message>
    <message>
        <source>সিরিজ: %1</source>
        <translation>সিরিজ: %1</translation>
    </message>
    <message>
        <source>সিরিজে ফিরুন: %1</source>
        <translation>সিরিজে ফিরুন: %1</translation>
    </message>
</context>
<context>
    <name>FailureLine</name>
    <message>
        <source>আবার চেষ্টা করুন</source>
        <translation>আবার চেষ্টা করুন</translation>
    </message>
</context>
<context>
    <name>FileUtil</name>
    <message>
        <source>কনটেন্টের ডেটাবেস নষ্ট ছিল, অ্যাপের সঙ্গে আসা কপি থেকে ফিরিয়ে আনা হয়েছে। নষ্ট ফাইলটি রাখা আছে %1 নামে।</source>
        <translation>কনটেন্টের ডেটাবেস নষ্ট ছিল, অ্যাপের সঙ্গে আসা কপি থেকে ফিরিয়ে আনা হয়েছে। নষ্ট ফাইলটি রাখা আছে %1 নামে।</translation>
    </message>
</context>
<context>
    <name>Folder</name>
    <message>
        <source>&quot;%1&quot; ফোল্ডারে এমন একটি পোস্ট নম্বর আছে যা পূর্ণসংখ্যা নয়; সেখান থেকে ইমপোর্ট থেমেছে।</source>
        <translation>"%1" ফোল্ডারে এমন একটি পোস্ট নম্বর আছে যা পূর্ণসংখ্যা নয়; সেখান থেকে ইমপোর্ট থেমেছে।</translation>
    </message>
</context>
<context>
    <name>FolderItemsView</name>
    <message>
        <source>খুলুন</source>
        <translation>খুলুন</translation>
    </message>
    <message>
        <source>মুছুন</source>
        <translation>মুছুন</translation>
    </message>
</context>
<context>
    <name>Folders</name>
    <message>
        <source>শেকড়</source>
        <translation>শেকড়</translation>
    </message>
    <message>
        <source>ভালোবাসা বিভ্রাট</source>
        <translation>ভালোবাসা বিভ্রাট</translation>
    </message>
    <message>
        <source>প্রিয় লেখাসমুহ</source>
        <translation>প্রিয় লেখাসমূহ</translation>
    </message>
</context>
<context>
    <name>HighlightColors</name>
    <message>
        <source>সবুজ</source>
        <translation>সবুজ</translation>
    </message>
    <message>
        <source>নীল</source>
        <translation>নীল</translation>
    </message>
    <message>
        <source>গোলাপি</source>
        <translation>গোলাপি</translation>
    </message>
    <message>
        <source>হলুদ</source>
        <translation>হলুদ</translation>
    </message>
</context>
<context>
    <name>HighlightEdits</name>
    <message>
        <source>কপি হয়েছে</source>
        <translation>কপি হয়েছে</translation>
    </message>
</context>
<context>
    <name>HighlightLayer</name>
    <message>
        <source>নোট: </source>
        <translation>নোট: </translation>
    </message>
    <message>
        <source>হাইলাইট: </source>
        <translation>হাইলাইট: </translation>
    </message>
    <message>
        <source> হাইলাইট: </source>
        <translation> হাইলাইট: </translation>
    </message>
    <message>
        <source>. নোট: </source>
        <translation>. নোট: </translation>
    </message>
</context>
<context>
    <name>HighlightProvider</name>
    <message>
        <source>এত হাইলাইট রাখা যায় না: সব মিলিয়ে সর্বোচ্চ %1টি থাকে। কিছুই নেওয়া হয়নি।</source>
        <translation>এত হাইলাইট রাখা যায় না: সব মিলিয়ে সর্বোচ্চ %1টি থাকে। কিছুই নেওয়া হয়নি।</translation>
    </message>
    <message>
        <source>হাইলাইট রাখা গেল না</source>
        <translation>হাইলাইট রাখা গেল না</translation>
    </message>
    <message>
        <source>নোট রাখা গেল না</source>
        <translation>নোট রাখা গেল না</translation>
    </message>
    <message>
        <source>হাইলাইট মোছা গেল না</source>
        <translation>হাইলাইট মোছা গেল না</translation>
    </message>
    <message>
        <source>হাইলাইটগুলো রাখা গেল না (</source>
        <translation>হাইলাইটগুলো রাখা গেল না (</translation>
    </message>
    <message>
        <source>এত হাইলাইট রাখা যায় না: সব মিলিয়ে সর্বোচ্চ %1টি থাকে। কিছুই নেওয়া হয়নি।</source>
        <translation>এত হাইলাইট রাখা যায় না: সব মিলিয়ে সর্বোচ্চ %1টি থাকে। কিছুই নেওয়া হয়নি।</translation>
    </message>
</context>
<context>
    <name>HighlightTransfer</name>
    <message>
        <source>ফাইলটি হাইলাইটের এক্সপোর্ট নয়।</source>
        <translation>ফাইলটি হাইলাইটের এক্সপোর্ট নয়।</translation>
    </message>
    <message>
        <source>হাইলাইট </source>
        <translation>হাইলাইট </translation>
    </message>
    <message>
        <source>-এ &quot;</source>
        <translation>-এ "</translation>
    </message>
    <message>
        <source>&quot; ঠিক নেই।</source>
        <translation>" ঠিক নেই।</translation>
    </message>
    <message>
        <source># হাইলাইট ও নোট</source>
        <translation># হাইলাইট ও নোট</translation>
    </message>
    <message>
        <source>*(লেখায় এই অংশটি আর পাওয়া যায়নি)*</source>
        <translation>*(লেখায় এই অংশটি আর পাওয়া যায়নি)*</translation>
    </message>
    <message>
        <source>ফাইলটি অনেক বড় (</source>
        <translation>ফাইলটি অনেক বড় (</translation>
    </message>
    <message>
        <source> MB-র বেশি); হাইলাইটের এক্সপোর্ট এত বড় হয় না।</source>
        <translation> MB-র বেশি); হাইলাইটের এক্সপোর্ট এত বড় হয় না।</translation>
    </message>
    <message>
        <source>ফাইলটি খালি।</source>
        <translation>ফাইলটি খালি।</translation>
    </message>
    <message>
        <source>ফাইলটি ঠিকমতো লেখা JSON নয় (</source>
        <translation>ফাইলটি ঠিকমতো লেখা JSON নয় (</translation>
    </message>
    <message>
        <source>ফাইলটি এই অ্যাপের নতুন কোনো সংস্করণের; অ্যাপটি হালনাগাদ করে আবার চেষ্টা করুন।</source>
        <translation>ফাইলটি এই অ্যাপের নতুন কোনো সংস্করণের; অ্যাপটি হালনাগাদ করে আবার চেষ্টা করুন।</translation>
    </message>
    <message>
        <source>ফাইলে অনেক বেশি হাইলাইট (</source>
        <translation>ফাইলে অনেক বেশি হাইলাইট (</translation>
    </message>
    <message>
        <source>টির বেশি)।</source>
        <translation>টির বেশি)।</translation>
    </message>
    <message>
        <source> ঠিক নেই।</source>
        <translation> ঠিক নেই।</translation>
    </message>
</context>
<context>
    <name>HighlightsList</name>
    <message>
        <source>বিচ্ছিন্ন: লেখায় এই অংশটি আর পাওয়া যায়নি</source>
        <translation>বিচ্ছিন্ন: লেখায় এই অংশটি আর পাওয়া যায়নি</translation>
    </message>
    <message>
        <source>লেখাটি আর নেই</source>
        <translation>লেখাটি আর নেই</translation>
    </message>
    <message>
        <source>টি হাইলাইট</source>
        <translation>টি হাইলাইট</translation>
    </message>
    <message>
        <source> হাইলাইট: </source>
        <translation> হাইলাইট: </translation>
    </message>
    <message>
        <source>. নোট: </source>
        <translation>. নোট: </translation>
    </message>
    <message>
        <source>হাইলাইট ও নোট</source>
        <translation>হাইলাইট ও নোট</translation>
    </message>
    <message>
        <source>খুলুন</source>
        <translation>খুলুন</translation>
    </message>
    <message>
        <source>মুছুন</source>
        <translation>মুছুন</translation>
    </message>
    <message>
        <source>এই লেখার হাইলাইট এক্সপোর্ট</source>
        <translation>এই লেখার হাইলাইট এক্সপোর্ট</translation>
    </message>
</context>
<context>
    <name>HtmlView</name>
    <message>
        <source>লেখার পাঠ্য</source>
        <translation>লেখার পাঠ্য</translation>
    </message>
</context>
<context>
    <name>InputBox1</name>
    <message>
        <source>কপি</source>
        <translation>কপি</translation>
    </message>
    <message>
        <source>কাটুন</source>
        <translation>কাটুন</translation>
    </message>
    <message>
        <source>পেস্ট</source>
        <translation>পেস্ট</translation>
    </message>
    <message>
        <source>সব বেছে নিন</source>
        <translation>সব বেছে নিন</translation>
    </message>
</context>
<context>
    <name>Links</name>
    <message>
        <source>Could not open </source>
        <translation>খোলা গেল না: </translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>ডাউনলোড হচ্ছে...</translation>
    </message>
    <message>
        <source>Saved!</source>
        <translation>রাখা হয়েছে!</translation>
    </message>
    <message>
        <source>Failed to save!</source>
        <translation>রাখা গেল না!</translation>
    </message>
</context>
<context>
    <name>LoadingScaffold</name>
    <message>
        <source>মেনু</source>
        <translation>মেনু</translation>
    </message>
</context>
<context>
    <name>Net</name>
    <message>
        <source>No internet connection!</source>
        <translation>ইন্টারনেট সংযোগ নেই!</translation>
    </message>
    <message>
        <source>Every content is updated already!</source>
        <translation>সব কনটেন্ট আগেই হালনাগাদ!</translation>
    </message>
    <message>
        <source>Updating </source>
        <translation>হালনাগাদ হচ্ছে: </translation>
    </message>
    <message>
        <source> contents!</source>
        <translation>টি কনটেন্ট!</translation>
    </message>
</context>
<context>
    <name>NetworkImage</name>
    <message>
        <source>ছবিটি অফলাইনে নেই</source>
        <translation>ছবিটি অফলাইনে নেই</translation>
    </message>
    <message>
        <source>ছবি</source>
        <translation>ছবি</translation>
    </message>
</context>
<context>
    <name>OS</name>
    <message>
        <source>ভেলোরিন মোবাইল এপ

Play Store Link: </source>
        <translation>ভেলোরিন মোবাইল অ্যাপ

প্লে স্টোরের লিংক: </translation>
    </message>
    <message>
        <source>ভেলোরিন এপ

Download Link: </source>
        <translation>ভেলোরিন অ্যাপ

ডাউনলোডের লিংক: </translation>
    </message>
</context>
<context>
    <name>PageAuthorList</name>
    <message>
        <source>লেখকগণ</source>
        <translation>লেখকগণ</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>ছাঁকুন</translation>
    </message>
    <message>
        <source>লেখক ছাঁকুন</source>
        <translation>লেখক ছাঁকুন</translation>
    </message>
    <message>
        <source>লেখকদের আনা গেল না।</source>
        <translation>লেখকদের আনা গেল না।</translation>
    </message>
    <message>
        <source> - কোন লেখক মেলেনি, সব লেখক:</source>
        <translation> - কোনো লেখক মেলেনি, সব লেখক:</translation>
    </message>
</context>
<context>
    <name>PageBookmark</name>
    <message>
        <source>Add Folder</source>
        <translation>ফোল্ডার যোগ করুন</translation>
    </message>
    <message>
        <source>বুকমার্ক</source>
        <translation>বুকমার্ক</translation>
    </message>
    <message>
        <source>Export Bookmarks</source>
        <translation>বুকমার্ক এক্সপোর্ট</translation>
    </message>
    <message>
        <source>Import Bookmarks</source>
        <translation>বুকমার্ক ইমপোর্ট</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>মুছুন</translation>
    </message>
    <message>
        <source>&quot; ফোল্ডার থেকে &quot;</source>
        <translation>" ফোল্ডার থেকে "</translation>
    </message>
    <message>
        <source>&quot; কনটেন্ট-টি রিমোভ করবেন?</source>
        <translation>" কনটেন্টটি মুছবেন?</translation>
    </message>
    <message>
        <source>Please select at least one folder to delete!</source>
        <translation>মুছতে অন্তত একটি ফোল্ডার বেছে নিন!</translation>
    </message>
    <message>
        <source>Deleting </source>
        <translation>মোছা হবে: </translation>
    </message>
    <message>
        <source>Please select at least one folder to export!</source>
        <translation>এক্সপোর্ট করতে অন্তত একটি ফোল্ডার বেছে নিন!</translation>
    </message>
    <message>
        <source>আপনার কোন ফোল্ডার নেই এক্সপোর্ট করার!</source>
        <translation>এক্সপোর্ট করার মতো কোনো ফোল্ডার নেই!</translation>
    </message>
    <message>
        <source>Your copied data is empty!</source>
        <translation>কপি করা লেখাটি খালি!</translation>
    </message>
    <message>
        <source>Copy and save this whole text somewhere! Don&apos;t edit this manually, unless you know what you are doing! :)</source>
        <translation>এই পুরো লেখাটি কপি করে কোথাও রেখে দিন! কী করছেন ঠিক না জানলে এটি নিজে বদলাবেন না! :)</translation>
    </message>
    <message>
        <source>Copied!</source>
        <translation>কপি হয়েছে!</translation>
    </message>
    <message>
        <source>Paste your saved export text, then click Import...</source>
        <translation>রেখে দেওয়া এক্সপোর্টের লেখাটি পেস্ট করুন, তারপর ইমপোর্টে চাপুন...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>এক্সপোর্ট</translation>
    </message>
    <message>
        <source>Export Mode</source>
        <translation>এক্সপোর্টের জন্য বাছাই</translation>
    </message>
    <message>
        <source>Delete Mode</source>
        <translation>মোছার জন্য বাছাই</translation>
    </message>
    <message>
        <source>Exit Export Mode</source>
        <translation>এক্সপোর্টের বাছাই থেকে বেরোন</translation>
    </message>
    <message>
        <source>Exit Delete Mode</source>
        <translation>মোছার বাছাই থেকে বেরোন</translation>
    </message>
</context>
<context>
    <name>PageBookmarks</name>
    <message>
        <source>%1টি ফোল্ডার ও %2টি পোস্ট ইমপোর্ট হয়েছে।</source>
        <translation>%1টি ফোল্ডার ও %2টি পোস্ট ইমপোর্ট হয়েছে।</translation>
    </message>
    <message>
        <source>%1টি পোস্ট নম্বর এখানে নেই, সেগুলো বাদ গেছে।</source>
        <translation>%1টি পোস্ট নম্বর এখানে নেই, সেগুলো বাদ গেছে।</translation>
    </message>
</context>
<context>
    <name>PageCreateFolder</name>
    <message>
        <source>ফোল্ডারের রং: </source>
        <translation>ফোল্ডারের রং: </translation>
    </message>
    <message>
        <source>ফোল্ডারের রং </source>
        <translation>ফোল্ডারের রং </translation>
    </message>
    <message>
        <source>নতুন ফোল্ডার তৈরি</source>
        <translation>নতুন ফোল্ডার তৈরি</translation>
    </message>
    <message>
        <source>এডিটঃ &quot;</source>
        <translation>সম্পাদনা: "</translation>
    </message>
    <message>
        <source>&quot; ফোল্ডার</source>
        <translation>" ফোল্ডার</translation>
    </message>
    <message>
        <source>নাম</source>
        <translation>নাম</translation>
    </message>
    <message>
        <source>ফোল্ডারের নাম</source>
        <translation>ফোল্ডারের নাম</translation>
    </message>
    <message>
        <source>ফোল্ডার কালার</source>
        <translation>ফোল্ডারের রং</translation>
    </message>
    <message>
        <source>অথবা কালারের জন্য HEX কোড দিতে পারেন</source>
        <translation>অথবা রঙের হেক্স কোড দিন</translation>
    </message>
    <message>
        <source>হেক্স কোডে ফোল্ডারের রং</source>
        <translation>হেক্স কোডে ফোল্ডারের রং</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>মুছুন</translation>
    </message>
    <message>
        <source>Enter a folder name!</source>
        <translation>ফোল্ডারের নাম লিখুন!</translation>
    </message>
    <message>
        <source>আপনি কি নিশ্চিত যে &quot;</source>
        <translation>আপনি কি নিশ্চিত যে "</translation>
    </message>
    <message>
        <source>&quot; ফোল্ডার ডিলিট করে দিবেন?</source>
        <translation>" ফোল্ডারটি মুছে দেবেন?</translation>
    </message>
    <message>
        <source>ফিরোজা</source>
        <translation>ফিরোজা</translation>
    </message>
    <message>
        <source>লাল</source>
        <translation>লাল</translation>
    </message>
    <message>
        <source>সবুজ</source>
        <translation>সবুজ</translation>
    </message>
    <message>
        <source>অ্যাম্বার</source>
        <translation>অ্যাম্বার</translation>
    </message>
    <message>
        <source>নীল</source>
        <translation>নীল</translation>
    </message>
    <message>
        <source>হলুদ</source>
        <translation>হলুদ</translation>
    </message>
    <message>
        <source>বেগুনি</source>
        <translation>বেগুনি</translation>
    </message>
    <message>
        <source>CREATE</source>
        <translation>তৈরি করুন</translation>
    </message>
    <message>
        <source>UPDATE</source>
        <translation>হালনাগাদ করুন</translation>
    </message>
</context>
<context>
    <name>PageHighlights</name>
    <message>
        <source>হাইলাইট ও নোট</source>
        <translation>হাইলাইট ও নোট</translation>
    </message>
    <message>
        <source>হাইলাইট ও নোটে খুঁজুন</source>
        <translation>হাইলাইট ও নোটে খুঁজুন</translation>
    </message>
    <message>
        <source>সব</source>
        <translation>সব</translation>
    </message>
    <message>
        <source>সব রং</source>
        <translation>সব রং</translation>
    </message>
    <message>
        <source>এক্সপোর্ট</source>
        <translation>এক্সপোর্ট</translation>
    </message>
    <message>
        <source>সব হাইলাইট এক্সপোর্ট (Ctrl+E)</source>
        <translation>সব হাইলাইট এক্সপোর্ট (Ctrl+E)</translation>
    </message>
    <message>
        <source>ইমপোর্ট</source>
        <translation>ইমপোর্ট</translation>
    </message>
    <message>
        <source>JSON থেকে ইমপোর্ট (Ctrl+O)</source>
        <translation>JSON থেকে ইমপোর্ট (Ctrl+O)</translation>
    </message>
    <message>
        <source>টি মিলেছে, মোট </source>
        <translation>টি মিলেছে, মোট </translation>
    </message>
    <message>
        <source>টি হাইলাইট</source>
        <translation>টি হাইলাইট</translation>
    </message>
    <message>
        <source>বুকমার্ক ফাইলটি নষ্ট, তাই হাইলাইট দেখানো যাচ্ছে না।</source>
        <translation>বুকমার্ক ফাইলটি নষ্ট, তাই হাইলাইট দেখানো যাচ্ছে না।</translation>
    </message>
    <message>
        <source>এখনো কোনো হাইলাইট নেই।
পড়ার সময় লেখার কোনো অংশ বেছে নিয়ে একটি রং দিন।</source>
        <translation>এখনো কোনো হাইলাইট নেই।
পড়ার সময় লেখার কোনো অংশ বেছে নিয়ে একটি রং দিন।</translation>
    </message>
    <message>
        <source>কিছু মেলেনি।</source>
        <translation>কিছু মেলেনি।</translation>
    </message>
    <message>
        <source>লেখাটি আর নেই; এর হাইলাইটগুলো রাখা আছে</source>
        <translation>লেখাটি আর নেই; এর হাইলাইটগুলো রাখা আছে</translation>
    </message>
    <message>
        <source>এই অংশটি লেখায় আর পাওয়া যায়নি</source>
        <translation>এই অংশটি লেখায় আর পাওয়া যায়নি</translation>
    </message>
    <message>
        <source>এই হাইলাইটটি মুছবেন? &quot;</source>
        <translation>এই হাইলাইটটি মুছবেন? "</translation>
    </message>
    <message>
        <source> এর নোটও মুছে যাবে।</source>
        <translation> এর নোটও মুছে যাবে।</translation>
    </message>
    <message>
        <source>এই লেখার হাইলাইট এক্সপোর্ট</source>
        <translation>এই লেখার হাইলাইট এক্সপোর্ট</translation>
    </message>
    <message>
        <source>সব হাইলাইট এক্সপোর্ট</source>
        <translation>সব হাইলাইট এক্সপোর্ট</translation>
    </message>
    <message>
        <source>মার্কডাউন (.md): পড়া ও শেয়ারের জন্য</source>
        <translation>মার্কডাউন (.md): পড়া ও শেয়ারের জন্য</translation>
    </message>
    <message>
        <source>JSON (.json): অন্য কম্পিউটারে নেওয়ার জন্য</source>
        <translation>JSON (.json): অন্য কম্পিউটারে নেওয়ার জন্য</translation>
    </message>
    <message>
        <source>রাখা হলো: </source>
        <translation>রাখা হলো: </translation>
    </message>
    <message>
        <source>হাইলাইটগুলো পড়া যাচ্ছে না।</source>
        <translation>হাইলাইটগুলো পড়া যাচ্ছে না।</translation>
    </message>
    <message>
        <source>এক্সপোর্ট করার মতো কোনো হাইলাইট নেই।</source>
        <translation>এক্সপোর্ট করার মতো কোনো হাইলাইট নেই।</translation>
    </message>
    <message>
        <source>ফাইলটি লেখা গেল না (</source>
        <translation>ফাইলটি লেখা গেল না (</translation>
    </message>
    <message>
        <source> কিছুই যোগ করা হয়নি।</source>
        <translation> কিছুই যোগ করা হয়নি।</translation>
    </message>
    <message>
        <source>ফাইলটি খোলা গেল না।</source>
        <translation>ফাইলটি খোলা গেল না।</translation>
    </message>
    <message>
        <source>নতুন কিছু নেই: সব হাইলাইট আগেই ছিল।</source>
        <translation>নতুন কিছু নেই: সব হাইলাইট আগেই ছিল।</translation>
    </message>
    <message>
        <source>টি নতুন হাইলাইট যোগ হলো</source>
        <translation>টি নতুন হাইলাইট যোগ হলো</translation>
    </message>
    <message>
        <source>টির রং বা নোট হালনাগাদ হলো</source>
        <translation>টির রং বা নোট হালনাগাদ হলো</translation>
    </message>
    <message>
        <source>টি আগেই ছিল</source>
        <translation>টি আগেই ছিল</translation>
    </message>
</context>
<context>
    <name>PageHome</name>
    <message>
        <source>মুলপাতা</source>
        <translation>মূলপাতা</translation>
    </message>
    <message>
        <source>লেখাগুলো আনা গেল না। আবার চেষ্টা করতে শিরোনামে চাপুন।</source>
        <translation>লেখাগুলো আনা গেল না। আবার চেষ্টা করতে শিরোনামে চাপুন।</translation>
    </message>
    <message>
        <source>পৃষ্ঠা </source>
        <translation>পৃষ্ঠা </translation>
    </message>
    <message>
        <source>লেখার নম্বরে যান</source>
        <translation>লেখার নম্বরে যান</translation>
    </message>
    <message>
        <source>বুকমার্ক</source>
        <translation>বুকমার্ক</translation>
    </message>
    <message>
        <source>Enter id of any content</source>
        <translation>যেকোনো কনটেন্টের নম্বর লিখুন</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>যান</translation>
    </message>
    <message>
        <source>Enter a valid ID number.</source>
        <translation>সঠিক একটি নম্বর লিখুন।</translation>
    </message>
    <message>
        <source>Finding id </source>
        <translation>খোঁজা হচ্ছে: </translation>
    </message>
    <message>
        <source>Not found!</source>
        <translation>পাওয়া যায়নি!</translation>
    </message>
    <message>
        <source>Found id </source>
        <translation>পাওয়া গেছে: </translation>
    </message>
</context>
<context>
    <name>PageLists</name>
    <message>
        <source>তালিকাসমুহ</source>
        <translation>তালিকাসমূহ</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>ছাঁকুন</translation>
    </message>
    <message>
        <source>শিরোনামগুলো</source>
        <translation>শিরোনামগুলো</translation>
    </message>
    <message>
        <source>শিরোনামগুলো আনা গেল না।</source>
        <translation>শিরোনামগুলো আনা গেল না।</translation>
    </message>
    <message>
        <source>এখানে কোন শিরোনাম নেই</source>
        <translation>এখানে কোনো শিরোনাম নেই</translation>
    </message>
    <message>
        <source> - কোন শিরোনাম মেলেনি</source>
        <translation> - কোনো শিরোনাম মেলেনি</translation>
    </message>
    <message>
        <source>দেখানো হচ্ছে</source>
        <translation>দেখানো হচ্ছে</translation>
    </message>
</context>
<context>
    <name>PageNewPosts</name>
    <message>
        <source>সবগুলো দেখা হয়েছে</source>
        <translation>সবগুলো দেখা হয়েছে</translation>
    </message>
    <message>
        <source>নতুন লেখা</source>
        <translation>নতুন লেখা</translation>
    </message>
    <message>
        <source>নতুন কিছু নেই</source>
        <translation>নতুন কিছু নেই</translation>
    </message>
</context>
<context>
    <name>PageOfflinePictures</name>
    <message>
        <source>অফলাইনে ছবি</source>
        <translation>অফলাইনে ছবি</translation>
    </message>
    <message>
        <source>এক মিনিটের কম বাকি</source>
        <translation>এক মিনিটের কম বাকি</translation>
    </message>
    <message>
        <source>প্রায় %1 মিনিট বাকি</source>
        <translation>প্রায় %1 মিনিট বাকি</translation>
    </message>
    <message>
        <source>প্রায় %1 ঘণ্টা বাকি</source>
        <translation>প্রায় %1 ঘণ্টা বাকি</translation>
    </message>
    <message>
        <source>আমার বুকমার্ক করা লেখার ছবি</source>
        <translation>আমার বুকমার্ক করা লেখার ছবি</translation>
    </message>
    <message>
        <source>জানা নেই</source>
        <translation>জানা নেই</translation>
    </message>
    <message>
        <source>%1 (%2টি)</source>
        <translation>%1 (%2টি)</translation>
    </message>
    <message>
        <source>রাখা ছবি</source>
        <translation>রাখা ছবি</translation>
    </message>
    <message>
        <source>বিরতি</source>
        <translation>বিরতি</translation>
    </message>
    <message>
        <source>আবার চেষ্টা</source>
        <translation>আবার চেষ্টা</translation>
    </message>
    <message>
        <source>যে ছবিগুলো আনা যায়নি সেগুলো আবার চেষ্টা করুন</source>
        <translation>যে ছবিগুলো আনা যায়নি সেগুলো আবার চেষ্টা করুন</translation>
    </message>
    <message>
        <source>সীমা কমান</source>
        <translation>সীমা কমান</translation>
    </message>
    <message>
        <source>সীমা বাড়ান</source>
        <translation>সীমা বাড়ান</translation>
    </message>
    <message>
        <source>অফলাইন ছবির সীমা</source>
        <translation>অফলাইন ছবির সীমা</translation>
    </message>
    <message>
        <source>যেগুলোর ছবি রাখা হবে</source>
        <translation>যেগুলোর ছবি রাখা হবে</translation>
    </message>
    <message>
        <source>ছবিসহ লেখা %1টি · %2টির মধ্যে %3টি ছবি রাখা · %4</source>
        <translation>ছবিসহ লেখা %1টি · %2টির মধ্যে %3টি ছবি রাখা · %4</translation>
    </message>
    <message>
        <source>রাখা আছে: %1টি ছবি, %2 · ডিস্কে খালি: %3 · সীমা: %4</source>
        <translation>রাখা আছে: %1টি ছবি, %2 · ডিস্কে খালি: %3 · সীমা: %4</translation>
    </message>
    <message>
        <source> (খালি জায়গা থেকে ১ GB কম)</source>
        <translation> (খালি জায়গা থেকে ১ GB কম)</translation>
    </message>
    <message>
        <source>সীমা %1</source>
        <translation>সীমা %1</translation>
    </message>
    <message>
        <source>কিছুই বেছে নেওয়া হয়নি: ছবি রাখতে নিচে কোনো ধরন চালু করুন।</source>
        <translation>কিছুই বেছে নেওয়া হয়নি: ছবি রাখতে নিচে কোনো ধরন চালু করুন।</translation>
    </message>
    <message>
        <source>কোন ছবি রাখা হবে খোঁজা হচ্ছে…</source>
        <translation>কোন ছবি রাখা হবে খোঁজা হচ্ছে…</translation>
    </message>
    <message>
        <source>ছবি নামানো হচ্ছে…</source>
        <translation>ছবি নামানো হচ্ছে…</translation>
    </message>
    <message>
        <source>বিরতি চলছে।</source>
        <translation>বিরতি চলছে।</translation>
    </message>
    <message>
        <source>আবার চালু</source>
        <translation>আবার চালু</translation>
    </message>
    <message>
        <source>থেমেছে: %1</source>
        <translation>থেমেছে: %1</translation>
    </message>
    <message>
        <source>যত ছবি আনা গেছে সব রাখা আছে।</source>
        <translation>যত ছবি আনা গেছে সব রাখা আছে।</translation>
    </message>
    <message>
        <source>বেছে নেওয়া সব ছবি রাখা আছে।</source>
        <translation>বেছে নেওয়া সব ছবি রাখা আছে।</translation>
    </message>
    <message>
        <source>%1টির মধ্যে %2টি</source>
        <translation>%1টির মধ্যে %2টি</translation>
    </message>
    <message>
        <source>%1টির মধ্যে %2টি ছবি</source>
        <translation>%1টির মধ্যে %2টি ছবি</translation>
    </message>
    <message>
        <source>%1/সেকেন্ড</source>
        <translation>%1/সেকেন্ড</translation>
    </message>
    <message>
        <source>আনা যায়নি: %1টি ছবি। পরে নিজে থেকেই আবার চেষ্টা হবে।</source>
        <translation>আনা যায়নি: %1টি ছবি। পরে নিজে থেকেই আবার চেষ্টা হবে।</translation>
    </message>
    <message>
        <source>কারণ: %1</source>
        <translation>কারণ: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot;-এর জন্য রাখা ছবিগুলো মুছে দেবেন? এতে %2 খালি হবে। পরে আবার আনা যাবে।</source>
        <translation>"%1"-এর জন্য রাখা ছবিগুলো মুছে দেবেন? এতে %2 খালি হবে। পরে আবার আনা যাবে।</translation>
    </message>
    <message>
        <source>ছবিগুলো মুছে দেবেন?</source>
        <translation>ছবিগুলো মুছে দেবেন?</translation>
    </message>
</context>
<context>
    <name>PageReadingStats</name>
    <message>
        <source>পড়ার পরিসংখ্যান</source>
        <translation>পড়ার পরিসংখ্যান</translation>
    </message>
    <message>
        <source>পরিসংখ্যান রাখুন</source>
        <translation>পরিসংখ্যান রাখুন</translation>
    </message>
    <message>
        <source>পড়ার সময় শুধু এই কম্পিউটারেই থাকে, কোথাও পাঠানো হয় না।</source>
        <translation>পড়ার সময় শুধু এই কম্পিউটারেই থাকে, কোথাও পাঠানো হয় না।</translation>
    </message>
    <message>
        <source>গত ৩০ দিনে %1টি লেখা পড়া শেষ, %2 মিনিট পড়া</source>
        <translation>গত ৩০ দিনে %1টি লেখা পড়া শেষ, %2 মিনিট পড়া</translation>
    </message>
    <message>
        <source>সবচেয়ে বেশি এক দিনে %1 %2</source>
        <translation>সবচেয়ে বেশি এক দিনে %1 %2</translation>
    </message>
    <message>
        <source>দিনে পড়ার মিনিট</source>
        <translation>দিনে পড়ার মিনিট</translation>
    </message>
    <message>
        <source>মিনিট</source>
        <translation>মিনিট</translation>
    </message>
    <message>
        <source>দিনে পড়া শেষ লেখা</source>
        <translation>দিনে পড়া শেষ লেখা</translation>
    </message>
    <message>
        <source>টি</source>
        <translation>টি</translation>
    </message>
    <message>
        <source>ধরন অনুযায়ী</source>
        <translation>ধরন অনুযায়ী</translation>
    </message>
    <message>
        <source>%1: %2টি শেষ, %3 মিনিট</source>
        <translation>%1: %2টি শেষ, %3 মিনিট</translation>
    </message>
</context>
<context>
    <name>PageRecent</name>
    <message>
        <source>সম্প্রতি পড়া</source>
        <translation>সম্প্রতি পড়া</translation>
    </message>
    <message>
        <source>পড়া শেষ</source>
        <translation>পড়া শেষ</translation>
    </message>
    <message>
        <source>% পড়া</source>
        <translation>% পড়া</translation>
    </message>
    <message>
        <source>এখনো কিছু পড়া হয়নি</source>
        <translation>এখনো কিছু পড়া হয়নি</translation>
    </message>
    <message>
        <source>পড়ার পরিসংখ্যান</source>
        <translation>পড়ার পরিসংখ্যান</translation>
    </message>
    <message>
        <source>তালিকা মুছুন</source>
        <translation>তালিকা মুছুন</translation>
    </message>
    <message>
        <source>সম্প্রতি পড়া তালিকা মুছে ফেলবেন? কোন লেখা পড়া শেষ, সে চিহ্ন থেকে যাবে।</source>
        <translation>সম্প্রতি পড়া তালিকা মুছে ফেলবেন? কোন লেখা পড়া শেষ, সে চিহ্ন থেকে যাবে।</translation>
    </message>
</context>
<context>
    <name>PageSearch</name>
    <message>
        <source>Search</source>
        <translation>খুঁজুন</translation>
    </message>
    <message>
        <source>পৃষ্ঠা </source>
        <translation>পৃষ্ঠা </translation>
    </message>
    <message>
        <source> - Search</source>
        <translation> - খুঁজুন</translation>
    </message>
    <message>
        <source>Enter a search term</source>
        <translation>খোঁজার কিছু লিখুন</translation>
    </message>
    <message>
        <source>&apos; - সর্বমোট </source>
        <translation>' - সর্বমোট </translation>
    </message>
    <message>
        <source>টি কনটেন্ট পাওয়া গিয়েছে</source>
        <translation>টি কনটেন্ট পাওয়া গিয়েছে</translation>
    </message>
    <message>
        <source>মিলগুলো গোনা গেল না।</source>
        <translation>মিলগুলো গোনা গেল না।</translation>
    </message>
    <message>
        <source>খোঁজা গেল না।</source>
        <translation>খোঁজা গেল না।</translation>
    </message>
</context>
<context>
    <name>PageSettings</name>
    <message>
        <source>অফলাইনে ছবি</source>
        <translation>অফলাইনে ছবি</translation>
    </message>
    <message>
        <source>সেটিংস</source>
        <translation>সেটিংস</translation>
    </message>
    <message>
        <source>থিম</source>
        <translation>থিম</translation>
    </message>
    <message>
        <source>ইন্টারফেইস ফন্ট</source>
        <translation>ইন্টারফেস ফন্ট</translation>
    </message>
    <message>
        <source>কন্টেন্ট ফন্ট</source>
        <translation>কনটেন্ট ফন্ট</translation>
    </message>
    <message>
        <source>লোড ইমেজ</source>
        <translation>ছবি দেখান</translation>
    </message>
    <message>
        <source>Shuffle Page First</source>
        <translation>প্রথমে এলোমেলো পাতা</translation>
    </message>
    <message>
        <source>ফন্ট সাইজ</source>
        <translation>ফন্টের আকার</translation>
    </message>
    <message>
        <source>Fetch New Contents</source>
        <translation>নতুন কনটেন্ট আনুন</translation>
    </message>
    <message>
        <source>This also automatically runs during app start.</source>
        <translation>অ্যাপ চালু হওয়ার সময়ও এটি নিজে থেকে চলে।</translation>
    </message>
    <message>
        <source>থিম: </source>
        <translation>থিম: </translation>
    </message>
    <message>
        <source>ইন্টারফেইস ফন্ট: </source>
        <translation>ইন্টারফেস ফন্ট: </translation>
    </message>
    <message>
        <source>কন্টেন্ট ফন্ট: </source>
        <translation>কনটেন্ট ফন্ট: </translation>
    </message>
    <message>
        <source>ফন্ট সাইজ </source>
        <translation>ফন্টের আকার </translation>
    </message>
    <message>
        <source>ফন্ট বড় করুন</source>
        <translation>ফন্ট বড় করুন</translation>
    </message>
    <message>
        <source>ফন্ট ছোট করুন</source>
        <translation>ফন্ট ছোট করুন</translation>
    </message>
    <message>
        <source>ভাষা</source>
        <translation>ভাষা</translation>
    </message>
    <message>
        <source>ফন্টের সবচেয়ে বড় আকার </source>
        <translation>ফন্টের সবচেয়ে বড় আকার </translation>
    </message>
    <message>
        <source>ফন্টের সবচেয়ে ছোট আকার </source>
        <translation>ফন্টের সবচেয়ে ছোট আকার </translation>
    </message>
</context>
<context>
    <name>PageSingle</name>
    <message>
        <source>ফোল্ডারে রাখা আছে: ফোল্ডার বদলান</source>
        <translation>ফোল্ডারে রাখা আছে: ফোল্ডার বদলান</translation>
    </message>
    <message>
        <source>URL copied in clipboard!</source>
        <translation>লিংক ক্লিপবোর্ডে কপি হয়েছে!</translation>
    </message>
    <message>
        <source>শেয়ার</source>
        <translation>শেয়ার</translation>
    </message>
    <message>
        <source>Full content copied!</source>
        <translation>পুরো কনটেন্ট কপি হয়েছে!</translation>
    </message>
    <message>
        <source>কপি</source>
        <translation>কপি</translation>
    </message>
    <message>
        <source>প্রিন্ট বা PDF হিসেবে রাখুন (Ctrl+P)</source>
        <translation>প্রিন্ট বা PDF হিসেবে রাখুন (Ctrl+P)</translation>
    </message>
    <message>
        <source>PDF ডাউনলোড</source>
        <translation>PDF ডাউনলোড</translation>
    </message>
    <message>
        <source>ফোল্ডারে রাখুন</source>
        <translation>ফোল্ডারে রাখুন</translation>
    </message>
    <message>
        <source>পোস্টের লেখা</source>
        <translation>পোস্টের লেখা</translation>
    </message>
    <message>
        <source>শুনুন</source>
        <translation>শুনুন</translation>
    </message>
    <message>
        <source>ফোল্ডারে রাখা আছে: ফোল্ডার বদলান</source>
        <translation>ফোল্ডারে রাখা আছে: ফোল্ডার বদলান</translation>
    </message>
</context>
<context>
    <name>PageSingleAuthor</name>
    <message>
        <source>পৃষ্ঠা </source>
        <translation>পৃষ্ঠা </translation>
    </message>
    <message>
        <source>লেখক - </source>
        <translation>লেখক - </translation>
    </message>
</context>
<context>
    <name>PageSingleSeries</name>
    <message>
        <source>সিরিজ: </source>
        <translation>সিরিজ: </translation>
    </message>
</context>
<context>
    <name>PageStyle</name>
    <message>
        <source>স্বাভাবিক</source>
        <translation>স্বাভাবিক</translation>
    </message>
    <message>
        <source>লাইন স্পেসিং</source>
        <translation>লাইনের ফাঁক</translation>
    </message>
    <message>
        <source>কলামের প্রস্থ</source>
        <translation>কলামের প্রস্থ</translation>
    </message>
    <message>
        <source>সরু</source>
        <translation>সরু</translation>
    </message>
    <message>
        <source>মাঝারি</source>
        <translation>মাঝারি</translation>
    </message>
    <message>
        <source>চওড়া</source>
        <translation>চওড়া</translation>
    </message>
    <message>
        <source>পুরো জানালা</source>
        <translation>পুরো জানালা</translation>
    </message>
    <message>
        <source>জাস্টিফাই</source>
        <translation>দুই পাশে সমান</translation>
    </message>
    <message>
        <source>প্যারাগ্রাফ স্পেসিং</source>
        <translation>অনুচ্ছেদের ফাঁক</translation>
    </message>
    <message>
        <source>ঘন</source>
        <translation>ঘন</translation>
    </message>
    <message>
        <source>খোলামেলা</source>
        <translation>খোলামেলা</translation>
    </message>
</context>
<context>
    <name>PaginationButton</name>
    <message>
        <source>পৃষ্ঠা বেছে নিন (মোট %1টি পৃষ্ঠা)</source>
        <translation>পৃষ্ঠা বেছে নিন (মোট %1টি পৃষ্ঠা)</translation>
    </message>
    <message>
        <source>পৃষ্ঠা %1, এখন খোলা</source>
        <translation>পৃষ্ঠা %1, এখন খোলা</translation>
    </message>
    <message>
        <source>পৃষ্ঠা %1</source>
        <translation>পৃষ্ঠা %1</translation>
    </message>
</context>
<context>
    <name>PhoneticInput</name>
    <message>
        <source>লেখা হচ্ছে</source>
        <translation>লেখা হচ্ছে</translation>
    </message>
    <message>
        <source>বাংলা ফোনেটিক লেখা চালু (Ctrl+Space)</source>
        <translation>বাংলা ফোনেটিক লেখা চালু (Ctrl+Space)</translation>
    </message>
    <message>
        <source>বাংলা ফোনেটিক লেখা বন্ধ (Ctrl+Space)</source>
        <translation>বাংলা ফোনেটিক লেখা বন্ধ (Ctrl+Space)</translation>
    </message>
    <message>
        <source>বাংলা ফোনেটিক লেখা</source>
        <translation>বাংলা ফোনেটিক লেখা</translation>
    </message>
</context>
<context>
    <name>PictureDownloadIndicator</name>
    <message>
        <source>অফলাইন ছবি নামানো থেমেছে: %1</source>
        <translation>অফলাইন ছবি নামানো থেমেছে: %1</translation>
    </message>
    <message>
        <source>অফলাইন ছবি: %1</source>
        <translation>অফলাইন ছবি: %1</translation>
    </message>
    <message>
        <source>অফলাইন ছবি: %1টির মধ্যে %2টি রাখা</source>
        <translation>অফলাইন ছবি: %1টির মধ্যে %2টি রাখা</translation>
    </message>
</context>
<context>
    <name>PictureFetcher</name>
    <message>
        <source>অন্য ধরনের ঠিকানায় পাঠানো হয়েছে</source>
        <translation>অন্য ধরনের ঠিকানায় পাঠানো হয়েছে</translation>
    </message>
    <message>
        <source>%1 সেকেন্ডে পুরো উত্তর আসেনি</source>
        <translation>%1 সেকেন্ডে পুরো উত্তর আসেনি</translation>
    </message>
    <message>
        <source>%1 MB-এর চেয়ে বড়</source>
        <translation>%1 MB-এর চেয়ে বড়</translation>
    </message>
    <message>
        <source>সাইট অপেক্ষা করতে বলেছে (%1)</source>
        <translation>সাইট অপেক্ষা করতে বলেছে (%1)</translation>
    </message>
    <message>
        <source>সাইট উত্তর দিচ্ছে না</source>
        <translation>সাইট উত্তর দিচ্ছে না</translation>
    </message>
    <message>
        <source>সাইটে পৌঁছানো যাচ্ছে না: </source>
        <translation>সাইটে পৌঁছানো যাচ্ছে না: </translation>
    </message>
    <message>
        <source>সাইটের উত্তর %1</source>
        <translation>সাইটের উত্তর %1</translation>
    </message>
    <message>
        <source>উত্তর আসেনি</source>
        <translation>উত্তর আসেনি</translation>
    </message>
    <message>
        <source>ছবিটি জায়গামতো রাখা গেল না</source>
        <translation>ছবিটি জায়গামতো রাখা গেল না</translation>
    </message>
</context>
<context>
    <name>PictureKeeper</name>
    <message>
        <source>ছবির তালিকা পড়া গেল না: </source>
        <translation>ছবির তালিকা পড়া গেল না: </translation>
    </message>
    <message>
        <source>রাখা ছবির তালিকা লেখা গেল না (%1)।</source>
        <translation>রাখা ছবির তালিকা লেখা গেল না (%1)।</translation>
    </message>
    <message>
        <source>%1: %2-এ আবার চেষ্টা হবে।</source>
        <translation>%1: %2-এ আবার চেষ্টা হবে।</translation>
    </message>
    <message>
        <source>ডিস্কে জায়গা নেই: খালি আছে %1 (১ GB সবসময় খালি রাখা হয়)। জায়গা খালি হলে ছবি নামানো নিজে থেকেই আবার চলবে।</source>
        <translation>ডিস্কে জায়গা নেই: খালি আছে %1 (১ GB সবসময় খালি রাখা হয়)। জায়গা খালি হলে ছবি নামানো নিজে থেকেই আবার চলবে।</translation>
    </message>
    <message>
        <source>রাখা ছবি %1 সীমায় পৌঁছেছে। চালিয়ে যেতে সীমা বাড়ান বা কোনো ধরনের ছবি মুছে দিন।</source>
        <translation>রাখা ছবি %1 সীমায় পৌঁছেছে। চালিয়ে যেতে সীমা বাড়ান বা কোনো ধরনের ছবি মুছে দিন।</translation>
    </message>
    <message>
        <source>একটি ছবি ডিস্কে লেখা গেল না (%1)। অর্ধেক লেখা কিছু রাখা হয়নি। সমস্যা মিটিয়ে &quot;আবার চালু&quot; চাপুন।</source>
        <translation>একটি ছবি ডিস্কে লেখা গেল না (%1)। অর্ধেক লেখা কিছু রাখা হয়নি। সমস্যা মিটিয়ে "আবার চালু" চাপুন।</translation>
    </message>
</context>
<context>
    <name>PictureStore</name>
    <message>
        <source>JPEG ছবিটি অসম্পূর্ণ</source>
        <translation>JPEG ছবিটি অসম্পূর্ণ</translation>
    </message>
    <message>
        <source>PNG ছবিটি অসম্পূর্ণ</source>
        <translation>PNG ছবিটি অসম্পূর্ণ</translation>
    </message>
    <message>
        <source>GIF ছবিটি অসম্পূর্ণ</source>
        <translation>GIF ছবিটি অসম্পূর্ণ</translation>
    </message>
    <message>
        <source>WebP ছবিটি অসম্পূর্ণ</source>
        <translation>WebP ছবিটি অসম্পূর্ণ</translation>
    </message>
    <message>
        <source>উত্তরটি খালি</source>
        <translation>উত্তরটি খালি</translation>
    </message>
    <message>
        <source>SVG ছবিটি নিজের বাইরের কিছু চায়</source>
        <translation>SVG ছবিটি নিজের বাইরের কিছু চায়</translation>
    </message>
    <message>
        <source>উত্তরটি কোনো ছবি নয়</source>
        <translation>উত্তরটি কোনো ছবি নয়</translation>
    </message>
    <message>
        <source>ছবিটি খোলা যায় না: </source>
        <translation>ছবিটি খোলা যায় না: </translation>
    </message>
    <message>
        <source>ফাইলটি পড়া যায় না</source>
        <translation>ফাইলটি পড়া যায় না</translation>
    </message>
</context>
<context>
    <name>PostPrint</name>
    <message>
        <source>প্রিন্ট: </source>
        <translation>প্রিন্ট: </translation>
    </message>
    <message>
        <source>প্রিন্টার চালু করা গেল না।</source>
        <translation>প্রিন্টার চালু করা গেল না।</translation>
    </message>
    <message>
        <source>PDF হিসেবে রাখুন</source>
        <translation>PDF হিসেবে রাখুন</translation>
    </message>
    <message>
        <source>রাখা হলো: </source>
        <translation>রাখা হলো: </translation>
    </message>
    <message>
        <source>রাখা গেল না: </source>
        <translation>রাখা গেল না: </translation>
    </message>
</context>
<context>
    <name>PostUi</name>
    <message>
        <source> MIN READ</source>
        <translation> মিনিটে পড়া</translation>
    </message>
    <message>
        <source>Copied short url!</source>
        <translation>ছোট লিংক কপি হয়েছে!</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>ফোল্ডারের নাম</source>
        <translation>ফোল্ডারের নাম</translation>
    </message>
    <message>
        <source>নতুন ফোল্ডারের নাম</source>
        <translation>নতুন ফোল্ডারের নাম</translation>
    </message>
    <message>
        <source>নতুন ফোল্ডার</source>
        <translation>নতুন ফোল্ডার</translation>
    </message>
    <message>
        <source>ফোল্ডারের একটি নাম লিখুন।</source>
        <translation>ফোল্ডারের একটি নাম লিখুন।</translation>
    </message>
</context>
<context>
    <name>ReadMarkUi</name>
    <message>
        <source>পড়া শেষ</source>
        <translation>পড়া শেষ</translation>
    </message>
    <message>
        <source>নতুন</source>
        <translation>নতুন</translation>
    </message>
    <message>
        <source>%1% পড়া হয়েছে</source>
        <translation>%1% পড়া হয়েছে</translation>
    </message>
    <message>
        <source>নতুন, পড়া হয়নি</source>
        <translation>নতুন, পড়া হয়নি</translation>
    </message>
    <message>
        <source>পড়া হয়নি</source>
        <translation>পড়া হয়নি</translation>
    </message>
    <message>
        <source>আর %1 মিনিট</source>
        <translation>আর %1 মিনিট</translation>
    </message>
    <message>
        <source>আজ %1</source>
        <translation>আজ %1</translation>
    </message>
    <message>
        <source>গতকাল %1</source>
        <translation>গতকাল %1</translation>
    </message>
</context>
<context>
    <name>ReadingProgress</name>
    <message>
        <source>পড়া শেষ</source>
        <translation>পড়া শেষ</translation>
    </message>
    <message>
        <source>পড়ার অগ্রগতি</source>
        <translation>পড়ার অগ্রগতি</translation>
    </message>
</context>
<context>
    <name>Repo</name>
    <message>
        <source>বুকমার্কের ডেটাবেস নষ্ট, তাই ফোল্ডার ও এলোমেলো ক্রম বন্ধ। ফাইলটি যেমন ছিল তেমনই আছে এখানে: %1</source>
        <translation>বুকমার্কের ডেটাবেস নষ্ট, তাই ফোল্ডার ও এলোমেলো ক্রম বন্ধ। ফাইলটি যেমন ছিল তেমনই আছে এখানে: %1</translation>
    </message>
    <message>
        <source>Database `</source>
        <translation>ডেটাবেস `</translation>
    </message>
    <message>
        <source>` doesn&apos;t exists</source>
        <translation>` নেই</translation>
    </message>
</context>
<context>
    <name>Router</name>
    <message>
        <source>Not found!</source>
        <translation>পাওয়া যায়নি!</translation>
    </message>
</context>
<context>
    <name>ScreenParts</name>
    <message>
        <source>খুঁজুন</source>
        <translation>খুঁজুন</translation>
    </message>
    <message>
        <source>সেটিংস</source>
        <translation>সেটিংস</translation>
    </message>
</context>
<context>
    <name>SearchExtras</name>
    <message>
        <source>আপনি কি %1 খুঁজছেন?</source>
        <translation>আপনি কি %1 খুঁজছেন?</translation>
    </message>
    <message>
        <source>লেখক</source>
        <translation>লেখক</translation>
    </message>
    <message>
        <source>এই লেখকের সব লেখা</source>
        <translation>এই লেখকের সব লেখা</translation>
    </message>
    <message>
        <source>কাছাকাছি বানানে</source>
        <translation>কাছাকাছি বানানে</translation>
    </message>
    <message>
        <source>মিলেছে: %1</source>
        <translation>মিলেছে: %1</translation>
    </message>
</context>
<context>
    <name>SearchFilters</name>
    <message>
        <source>সব</source>
        <translation>সব</translation>
    </message>
    <message>
        <source>আমার হাইলাইট ও নোটে</source>
        <translation>আমার হাইলাইট ও নোটে</translation>
    </message>
    <message>
        <source>কোন ধরনের লেখায় খোঁজা হবে</source>
        <translation>কোন ধরনের লেখায় খোঁজা হবে</translation>
    </message>
    <message>
        <source>লেখক বেছে নিন</source>
        <translation>লেখক বেছে নিন</translation>
    </message>
    <message>
        <source>সব লেখক</source>
        <translation>সব লেখক</translation>
    </message>
</context>
<context>
    <name>SearchSuggestions</name>
    <message>
        <source>খোঁজার পরামর্শ</source>
        <translation>খোঁজার পরামর্শ</translation>
    </message>
    <message>
        <source>লেখক: %1</source>
        <translation>লেখক: %1</translation>
    </message>
    <message>
        <source>এই লেখকের সব লেখা</source>
        <translation>এই লেখকের সব লেখা</translation>
    </message>
    <message>
        <source>লেখাটি খুলুন</source>
        <translation>লেখাটি খুলুন</translation>
    </message>
</context>
<context>
    <name>SeriesResume</name>
    <message>
        <source>যেখানে থেমেছিলেন: পর্ব %1 — %2</source>
        <translation>যেখানে থেমেছিলেন: পর্ব %1 — %2</translation>
    </message>
</context>
<context>
    <name>SettingsPageStyle</name>
    <message>
        <source>নমুনা</source>
        <translation>নমুনা</translation>
    </message>
</context>
<context>
    <name>SingleHighlights</name>
    <message>
        <source>আগে লেখার কিছু অংশ বেছে নিন</source>
        <translation>আগে লেখার কিছু অংশ বেছে নিন</translation>
    </message>
</context>
<context>
    <name>SingleReadingPlace</name>
    <message>
        <source>যেখানে থেমেছিলেন, সেখানে ফিরলেন</source>
        <translation>যেখানে থেমেছিলেন, সেখানে ফিরলেন</translation>
    </message>
</context>
<context>
    <name>SiteConfig</name>
    <message>
        <source>মুলপাতা</source>
        <translation>মূলপাতা</translation>
    </message>
    <message>
        <source>ছড়ানো মুক্তা</source>
        <translation>ছড়ানো মুক্তা</translation>
    </message>
    <message>
        <source>ইতিহাসের পাতা</source>
        <translation>ইতিহাসের পাতা</translation>
    </message>
    <message>
        <source>গ্যালারী</source>
        <translation>গ্যালারি</translation>
    </message>
    <message>
        <source>সিরিজ</source>
        <translation>সিরিজ</translation>
    </message>
    <message>
        <source>পর্ব</source>
        <translation>পর্ব</translation>
    </message>
    <message>
        <source>প্যারেন্টীং</source>
        <translation>প্যারেন্টিং</translation>
    </message>
    <message>
        <source>কবিতা</source>
        <translation>কবিতা</translation>
    </message>
    <message>
        <source>ড্রাইভ</source>
        <translation>ড্রাইভ</translation>
    </message>
    <message>
        <source>দেওয়াল চিত্র</source>
        <translation>দেওয়াল চিত্র</translation>
    </message>
    <message>
        <source>তালিকাসমুহ</source>
        <translation>তালিকাসমূহ</translation>
    </message>
    <message>
        <source>লেখকগণ</source>
        <translation>লেখকগণ</translation>
    </message>
    <message>
        <source>সম্প্রতি পড়া</source>
        <translation>সম্প্রতি পড়া</translation>
    </message>
    <message>
        <source>হাইলাইট ও নোট</source>
        <translation>হাইলাইট ও নোট</translation>
    </message>
    <message>
        <source>প্রয়োজনীয় লিংক</source>
        <translation>প্রয়োজনীয় লিংক</translation>
    </message>
    <message>
        <source>যোগাযোগ</source>
        <translation>যোগাযোগ</translation>
    </message>
    <message>
        <source>শেয়ার</source>
        <translation>শেয়ার</translation>
    </message>
    <message>
        <source>এপ রেটিং</source>
        <translation>অ্যাপ রেটিং</translation>
    </message>
    <message>
        <source>ভিজিট ব্লগ</source>
        <translation>ব্লগে যান</translation>
    </message>
</context>
<context>
    <name>Speech</name>
    <message>
        <source>কোনো সাউন্ড ডিভাইস পাওয়া যায়নি: স্পিকার বা হেডফোন লাগান, বা pipewire-pulse প্যাকেজটি ইনস্টল করুন</source>
        <translation>কোনো সাউন্ড ডিভাইস পাওয়া যায়নি: স্পিকার বা হেডফোন লাগান, বা pipewire-pulse প্যাকেজটি ইনস্টল করুন</translation>
    </message>
    <message>
        <source>বাংলা কণ্ঠ পাওয়া যায়নি: espeak-ng-data প্যাকেজটি ইনস্টল করুন</source>
        <translation>বাংলা কণ্ঠ পাওয়া যায়নি: espeak-ng-data প্যাকেজটি ইনস্টল করুন</translation>
    </message>
    <message>
        <source>বাংলা কণ্ঠটি এখন আরেক জায়গায় পড়ছে</source>
        <translation>বাংলা কণ্ঠটি এখন আরেক জায়গায় পড়ছে</translation>
    </message>
    <message>
        <source>এই লেখায় পড়ে শোনানোর মতো কোনো লেখা নেই</source>
        <translation>এই লেখায় পড়ে শোনানোর মতো কোনো লেখা নেই</translation>
    </message>
    <message>
        <source>পড়ে শোনানো মাঝপথে থেমে গেছে: কণ্ঠটি এই বাক্যটি পড়তে পারেনি</source>
        <translation>পড়ে শোনানো মাঝপথে থেমে গেছে: কণ্ঠটি এই বাক্যটি পড়তে পারেনি</translation>
    </message>
</context>
<context>
    <name>SpeechBar</name>
    <message>
        <source>পড়ে শোনানো</source>
        <translation>পড়ে শোনানো</translation>
    </message>
    <message>
        <source>আগের বাক্য</source>
        <translation>আগের বাক্য</translation>
    </message>
    <message>
        <source>থামান</source>
        <translation>থামান</translation>
    </message>
    <message>
        <source>পরের বাক্য</source>
        <translation>পরের বাক্য</translation>
    </message>
    <message>
        <source>ধীরে</source>
        <translation>ধীরে</translation>
    </message>
    <message>
        <source>দ্রুত</source>
        <translation>দ্রুত</translation>
    </message>
    <message>
        <source>শোনা বন্ধ করুন</source>
        <translation>শোনা বন্ধ করুন</translation>
    </message>
    <message>
        <source>পরেরটাও শুনুন</source>
        <translation>পরেরটাও শুনুন</translation>
    </message>
    <message>
        <source>কণ্ঠের কাছে ফিরুন</source>
        <translation>কণ্ঠের কাছে ফিরুন</translation>
    </message>
    <message>
        <source>যেখানে থেমেছিলেন সেখান থেকে শুনুন</source>
        <translation>যেখানে থেমেছিলেন সেখান থেকে শুনুন</translation>
    </message>
    <message>
        <source>চালিয়ে যান</source>
        <translation>চালিয়ে যান</translation>
    </message>
    <message>
        <source>গতি %1 গুণ</source>
        <translation>গতি %1 গুণ</translation>
    </message>
</context>
<context>
    <name>SyncCheck</name>
    <message>
        <source>সাইটে যোগাযোগ হচ্ছে…</source>
        <translation>সাইটে যোগাযোগ হচ্ছে…</translation>
    </message>
    <message>
        <source>সাইটের উত্তরের অপেক্ষা…</source>
        <translation>সাইটের উত্তরের অপেক্ষা…</translation>
    </message>
    <message>
        <source>এন্ট্রি মেলানো হচ্ছে: %2টির মধ্যে %1টি</source>
        <translation>এন্ট্রি মেলানো হচ্ছে: %2টির মধ্যে %1টি</translation>
    </message>
    <message>
        <source>লেখা আনা হলো: %2টির মধ্যে %1টি</source>
        <translation>লেখা আনা হলো: %2টির মধ্যে %1টি</translation>
    </message>
</context>
<context>
    <name>SyncOutcome</name>
    <message>
        <source>ইন্টারনেট সংযোগ নেই: সাইটে পৌঁছানো গেল না।</source>
        <translation>ইন্টারনেট সংযোগ নেই: সাইটে পৌঁছানো গেল না।</translation>
    </message>
    <message>
        <source>সাইট একটি ত্রুটি জানাল (%1)। পরে আবার চেষ্টা করুন।</source>
        <translation>সাইট একটি ত্রুটি জানাল (%1)। পরে আবার চেষ্টা করুন।</translation>
    </message>
    <message>
        <source>সাইটের উত্তর ঠিকমতো পড়া গেল না। পরে আবার চেষ্টা করুন।</source>
        <translation>সাইটের উত্তর ঠিকমতো পড়া গেল না। পরে আবার চেষ্টা করুন।</translation>
    </message>
    <message>
        <source>সাইট সময়মতো উত্তর দিল না। পরে আবার চেষ্টা করুন।</source>
        <translation>সাইট সময়মতো উত্তর দিল না। পরে আবার চেষ্টা করুন।</translation>
    </message>
    <message>
        <source>সাইটের লেখার তালিকা অসম্পূর্ণ, তাই কিছুই বদলানো হয়নি। পরে আবার চেষ্টা করুন।</source>
        <translation>সাইটের লেখার তালিকা অসম্পূর্ণ, তাই কিছুই বদলানো হয়নি। পরে আবার চেষ্টা করুন।</translation>
    </message>
    <message>
        <source>নতুন কনটেন্ট রাখা গেল না।</source>
        <translation>নতুন কনটেন্ট রাখা গেল না।</translation>
    </message>
    <message>
        <source>বাতিল হয়েছে।</source>
        <translation>বাতিল হয়েছে।</translation>
    </message>
    <message numerus="yes">
        <source>সাইটের তালিকায় আপনার %1টি লেখা নেই, বিশ্বাস করার পক্ষে অনেক বেশি, তাই কোনোটি মোছা হয়নি।</source>
        <translation>
            <numerusform>সাইটের তালিকায় আপনার %1টি লেখা নেই, বিশ্বাস করার পক্ষে অনেক বেশি, তাই কোনোটি মোছা হয়নি।</numerusform>
            <numerusform>সাইটের তালিকায় আপনার %1টি লেখা নেই, বিশ্বাস করার পক্ষে অনেক বেশি, তাই কোনোটি মোছা হয়নি।</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1টি এন্ট্রি দেখা হলো: সব কনটেন্ট আগেই হালনাগাদ।</source>
        <translation>
            <numerusform>%1টি এন্ট্রি দেখা হলো: সব কনটেন্ট আগেই হালনাগাদ।</numerusform>
            <numerusform>%1টি এন্ট্রি দেখা হলো: সব কনটেন্ট আগেই হালনাগাদ।</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1টি লেখা মোছা হলো।</source>
        <translation>
            <numerusform>%1টি লেখা মোছা হলো।</numerusform>
            <numerusform>%1টি লেখা মোছা হলো।</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1টি এন্ট্রি দেখা হলো</source>
        <translation>
            <numerusform>%1টি এন্ট্রি দেখা হলো</numerusform>
            <numerusform>%1টি এন্ট্রি দেখা হলো</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, বদলানো %1টির মধ্যে %2টি লেখা আনা হলো</source>
        <translation>
            <numerusform>, বদলানো %1টির মধ্যে %2টি লেখা আনা হলো</numerusform>
            <numerusform>, বদলানো %1টির মধ্যে %2টি লেখা আনা হলো</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %1টি লেখা বদলেছে</source>
        <translation>
            <numerusform>, %1টি লেখা বদলেছে</numerusform>
            <numerusform>, %1টি লেখা বদলেছে</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %1টি লেখা মোছা হলো</source>
        <translation>
            <numerusform>, %1টি লেখা মোছা হলো</numerusform>
            <numerusform>, %1টি লেখা মোছা হলো</numerusform>
        </translation>
    </message>
    <message>
        <source>।</source>
        <translation>।</translation>
    </message>
    <message numerus="yes">
        <source>সাইটের উত্তরে %1টি লেখা পড়া গেল না; পরের বার সেগুলো আবার চাওয়া হবে।</source>
        <translation>
            <numerusform>সাইটের উত্তরে %1টি লেখা পড়া গেল না; পরের বার সেগুলো আবার চাওয়া হবে।</numerusform>
            <numerusform>সাইটের উত্তরে %1টি লেখা পড়া গেল না; পরের বার সেগুলো আবার চাওয়া হবে।</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>বদলানো %1টি লেখা ডাউনলোড হচ্ছে…</source>
        <translation>
            <numerusform>বদলানো %1টি লেখা ডাউনলোড হচ্ছে…</numerusform>
            <numerusform>বদলানো %1টি লেখা ডাউনলোড হচ্ছে…</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Theme</name>
    <message>
        <source>SYSTEM</source>
        <translation>সিস্টেম</translation>
    </message>
    <message>
        <source>LIGHT</source>
        <translation>আলো</translation>
    </message>
    <message>
        <source>DARK</source>
        <translation>অন্ধকার</translation>
    </message>
    <message>
        <source>DARK 2.0</source>
        <translation>অন্ধকার ২.০</translation>
    </message>
    <message>
        <source>DARK BLUE</source>
        <translation>গাঢ় নীল</translation>
    </message>
    <message>
        <source>DARK BLUE 2.0</source>
        <translation>গাঢ় নীল ২.০</translation>
    </message>
    <message>
        <source>AUTO</source>
        <translation>স্বয়ংক্রিয়</translation>
    </message>
    <message>
        <source>HIGH CONTRAST</source>
        <translation>উচ্চ বৈসাদৃশ্য</translation>
    </message>
    <message>
        <source>HIGH CONTRAST DARK</source>
        <translation>উচ্চ বৈসাদৃশ্য অন্ধকার</translation>
    </message>
    <message>
        <source>SEPIA</source>
        <translation>সেপিয়া</translation>
    </message>
</context>
<context>
    <name>TypedNumber</name>
    <message>
        <source>একটি সংখ্যা লিখুন</source>
        <translation>একটি সংখ্যা লিখুন</translation>
    </message>
    <message>
        <source>শুধু অঙ্ক লিখুন (০–৯ বা 0–9)</source>
        <translation>শুধু অঙ্ক লিখুন (০–৯ বা 0–9)</translation>
    </message>
    <message>
        <source>সংখ্যাটি অনেক বড়</source>
        <translation>সংখ্যাটি অনেক বড়</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>New version (</source>
        <translation>নতুন সংস্করণ (</translation>
    </message>
    <message>
        <source>) available!</source>
        <translation>) এসেছে!</translation>
    </message>
    <message>
        <source>What&apos;s new in there?
</source>
        <translation>এতে নতুন কী আছে?
</translation>
    </message>
    <message>
        <source>
Please update...</source>
        <translation>
দয়া করে হালনাগাদ করুন...</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>হালনাগাদ</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>ডিস্কে আর জায়গা নেই</source>
        <translation>ডিস্কে আর জায়গা নেই</translation>
    </message>
    <message>
        <source>ডিস্কে আপনার জন্য বরাদ্দ জায়গা ফুরিয়েছে</source>
        <translation>ডিস্কে আপনার জন্য বরাদ্দ জায়গা ফুরিয়েছে</translation>
    </message>
    <message>
        <source>ফাইলটি এই ব্যবস্থায় অনুমোদিত আকারের চেয়ে বড়</source>
        <translation>ফাইলটি এই ব্যবস্থায় অনুমোদিত আকারের চেয়ে বড়</translation>
    </message>
    <message>
        <source>এখানে লেখার অনুমতি নেই</source>
        <translation>এখানে লেখার অনুমতি নেই</translation>
    </message>
    <message>
        <source>ডিস্কটি শুধু পড়ার জন্য</source>
        <translation>ডিস্কটি শুধু পড়ার জন্য</translation>
    </message>
    <message>
        <source>ফোল্ডারটি নেই</source>
        <translation>ফোল্ডারটি নেই</translation>
    </message>
    <message>
        <source>ফাইলের নাম নেই</source>
        <translation>ফাইলের নাম নেই</translation>
    </message>
</context>
<context>
    <name>xUI</name>
    <message>
        <source>একটি পোস্ট নম্বর লিখুন।</source>
        <translation>একটি পোস্ট নম্বর লিখুন।</translation>
    </message>
    <message>
        <source>&quot;%1&quot; পোস্ট নম্বর নয়: কেবল অঙ্ক লিখুন (০–৯ বা 0–9)।</source>
        <translation>"%1" পোস্ট নম্বর নয়: কেবল অঙ্ক লিখুন (০–৯ বা 0–9)।</translation>
    </message>
    <message>
        <source>এত বড় কোনো পোস্ট নম্বর নেই।</source>
        <translation>এত বড় কোনো পোস্ট নম্বর নেই।</translation>
    </message>
</context>
</TS>
