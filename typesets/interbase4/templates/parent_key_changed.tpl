FORRELPK('', ' OR ', 'OLD.' + PKPARENTNAME + ' <> NEW.' + PKPARENTNAME, '', '')
